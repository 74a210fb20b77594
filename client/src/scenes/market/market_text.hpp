// market_text: the texts of the market's rows and windows, as pure functions: the price
// and per-unit cells, a lot's name and colour, the buy question, the error keys and the
// sell window's heading.
#pragma once

#include <cstdint>      // prices, counts
#include <optional>     // a lookup that found nothing
#include <string>       // texts
#include <string_view>  // keys, colour texts

#include "messages/market_messages.hpp"
#include "model/card.hpp"
#include "model/market_error.hpp"
#include "model/market_lot.hpp"
#include "model/tier.hpp"

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// price / q in 32-bit floats with two decimals; "-" when q is 0 (no inf or NaN shown).
std::string market_per_unit_text(std::int64_t price, std::uint64_t q);
// The row's name: the item id itself, or the catalogue card (when found) with the lot's
// rarity through Card::get_name; a card missing from the catalogue: its key in Title case.
std::string market_lot_name(const MarketEntry& entry, const std::optional<Card>& catalogue_card);
// The colour text of a lot: the rarity's for a card, the tier's for an item (none found: grey).
std::string_view market_lot_color(const MarketEntry& entry, std::optional<Tier> item_tier);
// The icon texture of a card lot's rarity: "card_icon_" + the rarity in lower case.
std::string market_card_icon(Rarity rarity);
// The buy question: prefix, a space, the good (item id, or card key in Title case), " x", q, "?".
std::string market_buy_question(std::string_view prefix, const MarketLot& lot);
// The sell window's heading: "Selling <item id> x <q>" or "Selling <card key>".
std::string sell_heading(const SellRequestMessage& sale);

}  // namespace quillfen::market
