// hover_state: what the mouse is over this frame, for the tooltip: nothing, a card or a
// craft item, and where the tooltip goes. Scenes and craft-item tiles write it while they
// draw; the tooltip overlay draws it; the frame loop resets it at each frame's start.
// Main thread only.
#pragma once

#include <variant>  // the hovered thing

#include "cards/render_craft_item.hpp"  // a hovered craft item
#include "model/card.hpp"               // a hovered card
#include "toolkit/point.hpp"            // the tooltip's place

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// What the mouse is over: nothing, a card or a craft item.
using Hovered = std::variant<std::monostate, Card, RenderCraftItem>;

struct HoverState {
    // What the mouse is over this frame; the tooltip is drawn for it, then it is reset.
    Hovered hovered;
    // Where the tooltip of the hovered thing goes (written with the hovered thing).
    Point tooltip_pos;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The one state; runs the main-thread guard.
HoverState& hover_state();

}  // namespace quillfen
