// craft_item_collection: the player's craft items, one stack per item id, with a count map.
//
// `vec` holds the stacks in arrival order; `map` the count of each item id. Invariant kept
// by `add` and `remove_items`: every item id has one stack and a map entry equal to its
// count (a decoded value that breaks it is repaired for every id these operations touch).
// Counts never wrap: additions stop at the largest count, removals at 0.
// Wire: `vec` then `map`. Text form: the record form.
#pragma once

#include <cstdint>      // counts
#include <functional>   // transparent lookup
#include <map>          // the counts
#include <string>       // item ids
#include <string_view>  // lookups
#include <utility>      // (id, count) pairs
#include <vector>       // the stacks

#include "model/craft_item_stack.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct CraftItemCollection {
    std::vector<CraftItemStack> vec;
    std::map<std::string, std::uint64_t, std::less<>> map;

    // Adds the stack's count to the stack of its item id, or appends it as a new stack;
    // the map entry of the id then equals that stack's count.
    void add(CraftItemStack stack);

    // Subtracts from each stack the count of the first listed pair with its item id (at most
    // its whole count), drops stacks left at 0 and rebuilds the map from the stacks (the
    // first stack of an id wins).
    void remove_items(const std::vector<std::pair<std::string, std::uint64_t>>& items);

    // The map's count of the item id (0 when absent).
    std::uint64_t count(std::string_view id) const;

    bool operator==(const CraftItemCollection&) const = default;

    QUILLFEN_FIELDS(CraftItemCollection, vec, map)
};

}  // namespace quillfen
