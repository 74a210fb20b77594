// recipe: the craft items, and how many of each, that make a card or another item.
//
// On the wire the list of pairs (ingredient item id, count) in the order received.
#pragma once

#include <cstdint>  // counts
#include <string>   // item ids
#include <utility>  // pairs
#include <vector>   // the list

#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Recipe {
    // (ingredient item id, count), in order.
    std::vector<std::pair<std::string, std::uint64_t>> items;

    bool operator==(const Recipe&) const = default;

    QUILLFEN_TUPLE_FIELDS(Recipe, items)
};

}  // namespace quillfen
