// inventory_card_collection: how many copies of each card key in each rarity a player owns.
//
// One map from (card key, rarity) to a count. On the wire the entry count, then per entry
// the card key, the rarity index and the count. Text form
// InventoryCardCollection({("x", Epic): 2}).
#pragma once

#include <cstdint>      // counts
#include <map>          // the counts
#include <string>       // card keys
#include <string_view>  // lookups
#include <utility>      // (key, rarity) pairs

#include "model/rarity.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct InventoryCardCollection {
    using Key = std::pair<std::string, Rarity>;

    std::map<Key, std::uint64_t> map;

    // The number of copies of the card key in the rarity (0 when none).
    std::uint64_t count(const std::string& key, Rarity rarity) const {
        const auto it = map.find(Key{key, rarity});
        return it == map.end() ? 0 : it->second;
    }

    bool operator==(const InventoryCardCollection&) const = default;

    QUILLFEN_TUPLE_FIELDS(InventoryCardCollection, map)
};

}  // namespace quillfen
