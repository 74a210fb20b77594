// clip_stack: how a clip rectangle in top-left screen coordinates becomes the scissor box
// of the graphics library (origin bottom-left), and the culling tests that read the
// innermost clip. The stack itself is RlBackend::scissor_stack; begin_scissor_mode and
// end_scissor_mode (clip_stack.cpp) keep it.
#pragma once

#include "toolkit/point.hpp"  // screen size
#include "toolkit/rect.hpp"   // clip rectangles

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A scissor box in framebuffer pixels, origin at the bottom-left.
struct ScissorBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScissorBox&, const ScissorBox&) = default;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// (trunc(x), render_height - trunc(y + height), trunc(width), trunc(height)), saturated;
// a negative width or height becomes 0.
ScissorBox scissor_box(Rect rect, int render_height);

// True when (x, y) lies on the screen of that size, edges included.
bool on_screen(Point screen, float x, float y);

// True when x lies in rect's horizontal extent, edges included.
bool within_x(const Rect& rect, float x);

// True when y lies in rect's vertical extent, edges included.
bool within_y(const Rect& rect, float y);

}  // namespace quillfen
