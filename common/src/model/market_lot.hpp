// market_lot: one offer of the market, as the server's market list carries it.
//
// Fields in wire order: `id` (the lot), `entry`, `price` (of the whole lot), `q` (units),
// `seller_name`, `seller_id`, `extra` (carried only). Text form: the record form.
#pragma once

#include <cstdint>  // numbers
#include <string>   // the seller's name

#include "model/id.hpp"
#include "model/market_entry.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct MarketLot {
    Id id;
    MarketEntry entry;
    std::int64_t price = 0;
    std::uint64_t q = 0;
    std::string seller_name;
    Id seller_id;
    std::uint64_t extra = 0;

    bool operator==(const MarketLot&) const = default;

    QUILLFEN_FIELDS(MarketLot, id, entry, price, q, seller_name, seller_id, extra)
};

}  // namespace quillfen
