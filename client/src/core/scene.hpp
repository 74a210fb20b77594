// scene: a screen of the client, updated and drawn while the application state is one it
// applies to. App keeps the scenes start-up hands it in a fixed list and drives the first whose
// is_applied accepts the current state; is_applied looks only at the state's variant and
// takes no lock.
//
// Every scene has one shape: its state is private to it, its geometry a pure layout, its
// update acts on the frame's input and on what the last drawing recorded (the requests
// leave from there), and its render only draws, noting what the player pressed for the
// next update. Both receive the frame from App (core/scene_frame).
#pragma once

#include "core/app/app_state.hpp"  // the state asked about
#include "core/scene_frame.hpp"    // what App hands a scene each frame

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class Scene {
  public:
    virtual ~Scene() = default;
    // Advances the scene by the frame and sends what the player asked for.
    virtual void update(const SceneFrame& frame) = 0;
    // Draws the scene into the current frame; sends nothing.
    virtual void render(const SceneFrame& frame) = 0;
    // True when this scene is the one to show in the state (its variant only).
    virtual bool is_applied(const AppState& state) const = 0;
    // The window changed size (after loading, on the main thread); most scenes ignore it.
    virtual void on_resize() {}
    // Another scene became active; App has closed this one's windows (main thread).
    virtual void on_leave() {}
};

}  // namespace quillfen
