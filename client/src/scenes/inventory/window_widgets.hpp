// window_widgets: what the inventory's windows (craft, upgrade, clear-deck confirmation)
// build their bodies from: a big button in a colour of its own, and a row of elements
// measured first and then drawn centred on a point.
#pragma once

#include <cstdint>  // layers
#include <string>   // labels
#include <vector>   // rows

#include <raylib.h>  // Color

#include "toolkit/gui_entity.hpp"  // elements and their results

namespace quillfen {

struct RlBackend;

}  // namespace quillfen

namespace quillfen::inventory {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The standard big button ("play-34", white) in background c, hover 0.8 c, border 0.5 c.
GuiEntity coloured_big_button(std::uint32_t layer, std::string text, Color c);

// The summed advances of the elements, measured without drawing at the row height.
float measure_row(RlBackend& backend, const std::vector<GuiEntity>& row, float row_height);

// Draws the row with its measured width centred on centre_x, its top at y; one result per element.
std::vector<GuiDraw> render_centred_row(RlBackend& backend, const std::vector<GuiEntity>& row, float centre_x,
                                        float y, float row_height, float measure_height);

}  // namespace quillfen::inventory
