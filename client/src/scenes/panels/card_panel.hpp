// card_panel: the panel of the player's card collection ("inventory_cards"): the gold
// row and the sort buttons "N", "R", "T", "Q" above it, the filter input, one row per
// group of identical cards (name, count, tier, attack, debuff, in the rarity's colour),
// the card drag (DragState: Held until the release, Dropped until the panel's next call),
// key C on the hovered row (reported to the hosting scene, whose update moves one card of
// the row into the deck: move_card_to_deck), and the fly-in of a gained card. The drawing
// runs on the main thread inside the frame's drawing; it takes App's profile lock alone,
// then holds its inventory lock, and sends nothing.
#pragma once

#include <optional>  // a row's card for the deck

#include <raylib.h>  // Color

#include "cards/render_card.hpp"         // the dragged card
#include "core/app/local_inventory.hpp"  // DragState
#include "core/outbox.hpp"               // where key C's request leaves
#include "model/card.hpp"                // a row's card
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

// What one drawing of the card panel saw.
struct CardPanelDraw {
    // The card drag state after the call (Idle without an inventory).
    DragState<RenderCard> drag;
    // Key C on a row: one card of that kind (key and rarity) is to go into the deck.
    std::optional<Card> to_deck;
};

// Draws the card panel with its top-left at (x, y) and the given height (and its two
// header rows in the 52 pixels above y); only the gold row without an inventory.
CardPanelDraw render_player_inventory_cards(App& app, float x, float y, float height);

// Key C's move: sends RequestInventoryCardToDeck for the card's kind and, once sent, moves
// one copy of that kind from the collection into the deck under a new id and regroups.
// Nothing when the collection holds no such copy; false when the request could not be
// sent (a notice says so, and nothing moves).
bool move_card_to_deck(App& app, Outbox& outbox, const Card& card);

// The outline and name colour of a rarity's rows.
Color rarity_row_color(Rarity rarity);

}  // namespace quillfen
