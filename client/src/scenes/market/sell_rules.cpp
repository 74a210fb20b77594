/*
 * Turns the typed price into a number and decides from the sale's fields whether it may go out.
 * Unreadable text becomes 0, which lies below kMinSalePrice, so sale_ready refuses it without a
 * separate error path.
 */
#include "scenes/market/sell_rules.hpp"

#include <charconv>      // from_chars
#include <system_error>  // its outcome

namespace quillfen::market {

std::int64_t parse_sale_price(std::string_view text) {
    // from_chars takes a "-" but not a "+"; a "+" before another sign stays junk.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return 0;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12a" parses as 12 and only the end
    // check rejects it. Empty text fails with an error.
    if (error != std::errc{} || stop != end)
        return 0;
    return value;
}

bool sale_ready(const SellRequestMessage& sale) {
    return sale.interval_hours != 0 && sale.price >= kMinSalePrice && sale.price <= kMaxSalePrice;
}

bool sale_asked(const SellRequestMessage& sale, bool duration_clicked, bool price_entered) {
    return (duration_clicked || price_entered) && sale_ready(sale);
}

}  // namespace quillfen::market
