// deck_sort: the inventory's deck buttons ("clear_deck" and the three sorts, a data table)
// and the deck sort: the list rebuilt from the deck's map, then stably sorted by rarity,
// tier or name, always the largest key first. Equal keys keep the map's order.
#pragma once

#include <array>     // the button table
#include <optional>  // no sort this frame

#include <raylib.h>  // Color

#include "cards/render_card.hpp"     // its cards
#include "game/card_collection.hpp"  // the deck

namespace quillfen::inventory {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

enum class DeckSortKey { Rarity, Tier, Name };

// What a deck button does.
enum class DeckAction { ClearDeck, SortByRarity, SortByTier, SortByName };

// One button of the deck row: translation key, background and action.
struct DeckButton {
    const char* key;
    Color background;
    DeckAction action;
};

// The row, left to right; 12-pixel spacers stand between the buttons.
inline constexpr std::array<DeckButton, 4> kDeckButtons{{
    {"clear_deck", Color{230, 159, 18, 255}, DeckAction::ClearDeck},
    {"sort.by_rarity", Color{26, 84, 171, 255}, DeckAction::SortByRarity},
    {"sort.by_tier", Color{26, 84, 171, 255}, DeckAction::SortByTier},
    {"sort.by_name", Color{26, 84, 171, 255}, DeckAction::SortByName},
}};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The sort the clicked sort buttons ask for: name over tier over rarity; none without one.
std::optional<DeckSortKey> deck_sort_choice(bool rarity, bool tier, bool name);

// Rebuilds the deck's list from its map and sorts it by the key, largest first (stable).
void sort_deck(CardCollection<RenderCard>& deck, DeckSortKey key);

}  // namespace quillfen::inventory
