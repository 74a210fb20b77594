// item_panel: the panel of the player's craft items ("inventory_items"): tiles four to a
// row in a scroll panel of the fixed width, picked up by a press (DragState: Held until the
// release, Dropped until the panel's next call), and the fly-in of a gained item. The
// scene that hosts it reads the returned state right after the call and decides what a
// drop means. Main thread, inside the frame's drawing; holds App's inventory lock.
#pragma once

#include "cards/render_craft_item.hpp"   // the dragged item
#include "core/app/local_inventory.hpp"  // DragState

namespace quillfen {

class App;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kItemPanelId = "inventory_items";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Draws the item panel with its top-left at (x, y) and the given height; returns the
// item drag state after the call (Idle, drawing nothing, without an inventory).
DragState<RenderCraftItem> render_player_inventory_items(App& app, float x, float y, float height);

}  // namespace quillfen
