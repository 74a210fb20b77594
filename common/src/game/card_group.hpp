// card_group: one group of identical card copies (same card key and rarity).
//
// `card` is a copy of the first copy's card; `ids` the collection keys of every copy, in
// visiting order; `count` their number. C is the card type (Card in the protocol).
#pragma once

#include <cstdint>  // the count
#include <vector>   // the ids

#include "model/id.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

template <typename C>
struct CardGroup {
    C card;
    std::vector<Id> ids;
    std::uint64_t count = 0;

    bool operator==(const CardGroup&) const = default;
};

}  // namespace quillfen
