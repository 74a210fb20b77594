// market_sort: the key by which a market listing is sorted.
//
// The index is the wire index; text form: the variant name.
#pragma once

#include <cstdint>  // underlying type

#include "wire/fields.hpp"

namespace quillfen {

enum class MarketSort : std::uint32_t { NoSort = 0, Price = 1, Name = 2, Seller = 3 };
QUILLFEN_ENUM(MarketSort, NoSort, Price, Name, Seller)

}  // namespace quillfen
