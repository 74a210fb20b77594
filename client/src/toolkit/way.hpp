// way: a target pose: position, rotation and scale.
// backend's screen size and the mouse (main thread only).
#pragma once

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A pose: centre in screen pixels, rotation in degrees, size factor.
struct Way {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scale = 0.0f;

    friend bool operator==(const Way&, const Way&) = default;
};

}  // namespace quillfen
