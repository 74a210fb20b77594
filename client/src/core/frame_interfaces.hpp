// frame_interfaces: the per-frame interfaces of everything the frame loop drives.
//
// `Update` advances a shared object by the frame time, `Render` draws it; both are called
// once per frame on the main thread. `MutUpdate` is the same step for a value that its
// owner holds exclusively (under the owner's lock), such as the loading indicator; it is a
// concept so that toolkit types satisfy it without depending on the application core.
#pragma once

#include <concepts>  // MutUpdate

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Advances a shared object by dt seconds.
class Update {
  public:
    virtual ~Update() = default;
    // Advances by dt seconds of frame time.
    virtual void update(float dt) = 0;
};

// Draws a shared object.
class Render {
  public:
    virtual ~Render() = default;
    // Draws the object into the current frame.
    virtual void render() = 0;
};

// A value advanced by dt seconds through exclusive access.
template <typename T>
concept MutUpdate = requires(T& value, float dt) {
    { value.update(dt) } -> std::same_as<void>;
};

}  // namespace quillfen
