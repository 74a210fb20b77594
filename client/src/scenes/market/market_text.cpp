/*
 * Builds the strings and colour texts for lots and sales from its arguments alone, keeping no
 * state. The functions that name a good look for an Item first and otherwise take the Card with
 * std::get, so a further kind in MarketEntry would make them throw std::bad_variant_access.
 */
#include "scenes/market/market_text.hpp"

#include <cstdio>   // the two-decimal form
#include <variant>  // the entry's kind

#include "cards/rarity_colors.hpp"
#include "lib/case_conversion.hpp"
#include "toolkit/color.hpp"

namespace quillfen::market {

std::string market_per_unit_text(std::int64_t price, std::uint64_t q) {
    if (q == 0)
        return "-";
    // The division runs in float: price 100 for q 3 gives "33.33". The longest 64-bit price needs
    // 19 digits, a sign and three more characters, which fits the buffer.
    const float each = static_cast<float>(price) / static_cast<float>(q);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(each));
    return text;
}

std::string market_lot_name(const MarketEntry& entry, const std::optional<Card>& catalogue_card) {
    if (const auto* item = std::get_if<market_entry::Item>(&entry))
        return item->id;
    const auto& card = std::get<market_entry::Card>(entry);
    if (!catalogue_card)
        return to_title_case(card.key);
    // The lot's rarity goes into a copy before get_name runs, because the catalogue card carries
    // its own rarity and is const here.
    Card shown = *catalogue_card;
    shown.rarity = card.rarity;
    return shown.get_name();
}

std::string_view market_lot_color(const MarketEntry& entry, std::optional<Tier> item_tier) {
    // The modulo keeps the index inside the table: a rarity equal to the table's size takes entry
    // 0 instead of reading past the end.
    if (const auto* card = std::get_if<market_entry::Card>(&entry))
        return RARITY_COLORS[static_cast<std::size_t>(card->rarity) % RARITY_COLORS.size()];
    return item_tier ? tier_color(*item_tier) : RARITY_COLORS[0];
}

std::string market_card_icon(Rarity rarity) {
    return "card_icon_" + std::string(display(rarity));
}

std::string market_buy_question(std::string_view prefix, const MarketLot& lot) {
    const auto* item = std::get_if<market_entry::Item>(&lot.entry);
    // No catalogue lookup happens here, so the question leaves out the rarity.
    const std::string good = item ? item->id : to_title_case(std::get<market_entry::Card>(lot.entry).key);
    return std::string(prefix) + " " + good + " x" + std::to_string(lot.q) + "?";
}

std::string sell_heading(const SellRequestMessage& sale) {
    if (const auto* item = std::get_if<market_entry::Item>(&sale.entry))
        return "Selling " + item->id + " x " + std::to_string(sale.q);
    return "Selling " + std::get<market_entry::Card>(sale.entry).key;
}

}  // namespace quillfen::market
