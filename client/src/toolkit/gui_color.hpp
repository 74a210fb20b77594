// gui_color: the colour shades the GUI derives from a base colour (hover and border
// shades of buttons, the gradient of a button face).
#pragma once

#include <raylib.h>  // Color

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// r, g and b each multiplied by factor and truncated (at most 255); alpha kept.
Color gui_scale_rgb(Color color, float factor);

// gui_scale_rgb with alpha 255.
Color gui_scale_opaque(Color color, float factor);

// r, g and b each raised by share of their distance to 255, truncated; alpha kept.
Color gui_lighten(Color color, float share);

}  // namespace quillfen
