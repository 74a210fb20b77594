// card_panel: the panel of the player's card collection ("inventory_cards"): the gold
// row and the sort buttons "N", "R", "T", "Q" above it, the filter input, one row per
// group of identical cards (name, count, tier, attack, debuff, in the rarity's colour),
// the card drag (DragState: Held until the release, Dropped until the panel's next call),
// key C moving one card of the hovered row into the deck (RequestInventoryCardToDeck),
// and the fly-in of a gained card. Main thread, inside the frame's drawing; takes App's
// profile lock alone, then holds its inventory lock and sends under it.
// Depends on: core/app, core/local_inventory, toolkit (GUI, cards),
//             scenes/panels/panel_layout, scenes/panels/scene_outbox.
#pragma once

#include <raylib.h>  // Color

#include "cards/render_card.hpp"         // the dragged card
#include "core/app/local_inventory.hpp"  // DragState
#include "model/rarity.hpp"              // row colours

namespace quillfen {

class App;
struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kCardPanelId = "inventory_cards";
inline constexpr const char* kCardFilterId = "inventory_card_filter";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Draws the card panel with its top-left at (x, y) and the given height (and its two
// header rows in the 52 pixels above y); returns the card drag state after the call
// (Idle without an inventory, when only the gold row is drawn).
DragState<RenderCard> render_player_inventory_cards(App& app, float x, float y, float height);

// The outline and name colour of a rarity's rows.
Color rarity_row_color(Rarity rarity);

}  // namespace quillfen
