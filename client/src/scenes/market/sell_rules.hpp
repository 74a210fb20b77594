// sell_rules: what the sell window decides without drawing: the price read from its
// text, the three durations, and when the prepared sale goes out: on the player's act (a
// duration clicked, or Enter in the price input), never on a keystroke alone, and only
// with a duration chosen and a price in range.
#pragma once

#include <array>        // the durations
#include <cstdint>      // prices, hours
#include <string_view>  // the price text, button labels

#include "messages/market_messages.hpp"

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One duration button.
struct SellDuration {
    std::string_view label;
    std::uint64_t hours = 0;
};

inline constexpr std::array<SellDuration, 3> kSellDurations{{
    {"Sell (6H)", 6},
    {"Sell (12H)", 12},
    {"Sell (24H)", 24},
}};

// The prices a sale may ask.
inline constexpr std::int64_t kMinSalePrice = 1;
inline constexpr std::int64_t kMaxSalePrice = 999999;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// An optional "+" or "-" then digits only, within the signed 64-bit range; anything else 0.
std::int64_t parse_sale_price(std::string_view text);
// True when a duration is chosen and the price lies in 1..999999.
bool sale_ready(const SellRequestMessage& sale);
// True when the sale goes out this frame: a duration was clicked or the price was
// entered with Enter, and the sale is ready.
bool sale_asked(const SellRequestMessage& sale, bool duration_clicked, bool price_entered);

}  // namespace quillfen::market
