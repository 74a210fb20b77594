// market_messages: the client's market requests.
//
// MarketFilter (a page of offers: page from 0, sort key, direction, optional search text)
// is the payload of a market request and the first field of a purchase;
// SellRequestMessage offers a good (`entry`) at `price`, `q` of it, for `interval_hours`.
// Fields are in wire order.
#pragma once

#include <cstdint>   // numbers
#include <optional>  // the search text
#include <string>    // the search text

#include "model/market_entry.hpp"
#include "model/market_sort.hpp"
#include "model/sort_direction.hpp"
#include "wire/fields.hpp"

namespace quillfen {

struct MarketFilter {
    std::uint64_t page = 0;
    MarketSort sort = MarketSort::NoSort;
    SortDirection dir = SortDirection::Desc;
    std::optional<std::string> search;
    bool operator==(const MarketFilter&) const = default;
    QUILLFEN_FIELDS(MarketFilter, page, sort, dir, search)
};

struct SellRequestMessage {
    MarketEntry entry;
    std::int64_t price = 0;
    std::uint64_t q = 0;
    std::uint64_t interval_hours = 0;
    bool operator==(const SellRequestMessage&) const = default;
    QUILLFEN_FIELDS(SellRequestMessage, entry, price, q, interval_hours)
};

}  // namespace quillfen
