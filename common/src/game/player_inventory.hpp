// player_inventory: the player's whole inventory as the server sends it.
//
// Fields in wire order: `id` (the owner's id text), `deck`, `cards`, `items`, `is_fresh`,
// `updated`. Text form: a JSON object indented by two spaces (inventory_json); a deck or
// card entry is the member "<card key> (<Rarity>)" with the count as its value.
#pragma once

#include <cstdint>  // the update stamp
#include <string>   // the id, the text form

#include "game/craft_item_collection.hpp"
#include "game/inventory_card_collection.hpp"
#include "wire/fields.hpp"
#include "wire/text_form.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct PlayerInventory {
    std::string id;
    InventoryCardCollection deck;
    InventoryCardCollection cards;
    CraftItemCollection items;
    bool is_fresh = false;
    std::int64_t updated = 0;

    bool operator==(const PlayerInventory&) const = default;

    QUILLFEN_FIELDS(PlayerInventory, id, deck, cards, items, is_fresh, updated)
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The inventory as a JSON object, one member per line, two spaces per level; never throws
// on texts that are not UTF-8 (bad bytes are replaced).
std::string inventory_json(const PlayerInventory& inventory);

}  // namespace quillfen

template <>
struct quillfen::wire::Text<quillfen::PlayerInventory> {
    static void append(std::string& out, const quillfen::PlayerInventory& v) { out += inventory_json(v); }
};
