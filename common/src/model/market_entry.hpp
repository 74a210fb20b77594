// market_entry: what a market offer sells.
//
// A tagged variant whose index is its wire index: Card (card key, rarity) or Item (craft
// item id). Text form Card("x", Epic), Item("gem").
#pragma once

#include <string>   // keys and ids
#include <variant>  // the variant

#include "model/rarity.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

namespace market_entry {

// A card, by its card key, of one rarity.
struct Card {
    std::string key;
    Rarity rarity = Rarity::Normal;
    bool operator==(const Card&) const = default;
    QUILLFEN_TUPLE_FIELDS(Card, key, rarity)
};

// A craft item, by its id.
struct Item {
    std::string id;
    bool operator==(const Item&) const = default;
    QUILLFEN_TUPLE_FIELDS(Item, id)
};

}  // namespace market_entry

struct MarketEntry : std::variant<market_entry::Card, market_entry::Item> {
    QUILLFEN_VARIANT(MarketEntry)
};

}  // namespace quillfen
