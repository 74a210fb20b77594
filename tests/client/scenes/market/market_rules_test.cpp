// The market's pure rules: the sale price read from text, the send check, the per-unit
// text, the title clicks' sort and direction, and the page steps.
#include <cstdint>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

#include "scenes/market/market_listing.hpp"
#include "scenes/market/market_text.hpp"
#include "scenes/market/sell_rules.hpp"

namespace quillfen {
namespace {

TEST(SalePrice, ReadsAnOptionalSignAndDigitsWithinTheSigned64BitRange) {
    struct Case {
        std::string_view text;
        std::int64_t price;
    };
    const Case cases[] = {
        {"1500", 1500},
        {"+42", 42},
        {"-5", -5},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 0},
        {"-9223372036854775809", 0},
        {"99999999999999999999999", 0},
        {"", 0},
        {"+", 0},
        {"-", 0},
        {"+-1", 0},
        {"++1", 0},
        {"--1", 0},
        {"4 2", 0},
        {"42a", 0},
        {" 42", 0},
        {"42 ", 0},
        {"0x10", 0},
        {"1e3", 0},
        {"1.5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_sale_price(c.text), c.price) << '"' << c.text << '"';
}

TEST(SaleReady, NeedsADurationAndAPriceFromOneTo999999) {
    struct Case {
        std::int64_t price;
        std::uint64_t hours;
        bool ready;
    };
    const Case cases[] = {
        {1500, 12, true},   {1, 6, true},
        {999999, 24, true}, {1000000, 6, false},
        {0, 6, false},      {-5, 6, false},
        {1500, 0, false},   {std::numeric_limits<std::int64_t>::min(), 6, false},
        {20, 6, true},
    };
    for (const Case& c : cases) {
        SellRequestMessage sale;
        sale.price = c.price;
        sale.interval_hours = c.hours;
        EXPECT_EQ(sale_ready(sale), c.ready) << c.price << " for " << c.hours << "h";
    }
}

TEST(PerUnitText, TwoDecimalsOfTheQuotientAndADashForNoUnits) {
    struct Case {
        std::int64_t price;
        std::uint64_t q;
        std::string_view text;
    };
    const Case cases[] = {
        {250, 3, "83.33"}, {10, 4, "2.50"}, {7, 1, "7.00"}, {-5, 1, "-5.00"},
        {0, 5, "0.00"},    {5, 0, "-"},     {0, 0, "-"},    {-5, 0, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(market_per_unit_text(c.price, c.q), c.text) << c.price << " / " << c.q;
}

TEST(MarketSort, EveryTitleSetsItsKeyAndFlipsTheDirectionKeepingThePage) {
    struct Case {
        std::string_view title;
        MarketSort sort;
        float x;
    };
    const Case cases[] = {
        {"Price", MarketSort::Price, 840.0f},    {"Quantity", MarketSort::NoSort, 1040.0f},
        {"Good", MarketSort::Name, 1190.0f},     {"Per unit", MarketSort::NoSort, 1490.0f},
        {"Seller", MarketSort::Seller, 1640.0f},
    };
    MarketFilter filter;
    filter.page = 3;
    filter.sort = MarketSort::Price;
    SortDirection expected = SortDirection::Desc;
    for (std::size_t i = 0; i < kMarketColumns.size(); ++i) {
        ASSERT_EQ(kMarketColumns[i].title, cases[i].title);
        EXPECT_EQ(market_column_x(i), cases[i].x) << cases[i].title;
        for (int click = 0; click < 2; ++click) {
            market_sort_by(filter, kMarketColumns[i]);
            expected = expected == SortDirection::Desc ? SortDirection::Asc : SortDirection::Desc;
            EXPECT_EQ(filter.sort, cases[i].sort) << cases[i].title;
            EXPECT_EQ(filter.dir, expected) << cases[i].title << " click " << click;
            EXPECT_EQ(filter.page, 3u);
            EXPECT_FALSE(filter.search.has_value());
        }
    }
}

TEST(MarketPages, NextOnlyAfterAFullPageAndBackNeverBelowTheFirst) {
    MarketFilter filter;
    EXPECT_FALSE(market_next_page(filter, 0));
    EXPECT_FALSE(market_next_page(filter, 99));
    EXPECT_FALSE(market_next_page(filter, 101));
    EXPECT_EQ(filter.page, 0u);
    EXPECT_TRUE(market_next_page(filter, 100));
    EXPECT_EQ(filter.page, 1u);
    EXPECT_TRUE(market_previous_page(filter));
    EXPECT_FALSE(market_previous_page(filter));
    EXPECT_EQ(filter.page, 0u);
    filter.page = std::numeric_limits<std::uint64_t>::max();
    EXPECT_FALSE(market_next_page(filter, 100));
}

TEST(MarketTexts, NamesQuestionsAndErrorKeys) {
    MarketLot card_lot;
    card_lot.entry = MarketEntry{market_entry::Card{"fire_imp", Rarity::Epic}};
    card_lot.q = 1;
    MarketLot item_lot;
    item_lot.entry = MarketEntry{market_entry::Item{"item_cog"}};
    item_lot.q = 7;
    EXPECT_EQ(market_buy_question("Buy", card_lot), "Buy Fire Imp x1?");
    EXPECT_EQ(market_buy_question("Buy", item_lot), "Buy item_cog x7?");
    EXPECT_EQ(market_lot_name(item_lot.entry, std::nullopt), "item_cog");
    EXPECT_EQ(market_lot_name(card_lot.entry, std::nullopt), "Fire Imp")
        << "a card missing from the catalogue";
    EXPECT_EQ(market_lot_color(card_lot.entry, std::nullopt), "#a335ee");
    EXPECT_EQ(market_lot_color(item_lot.entry, Tier{4}), "#ff8000");
    EXPECT_EQ(market_lot_color(item_lot.entry, std::nullopt), "#393942") << "an item missing from the list";
    EXPECT_EQ(market_card_icon(Rarity::Legendary), "card_icon_legendary");
    EXPECT_EQ(translation_key(MarketError::NoGold), "market.no_gold");
    EXPECT_EQ(translation_key(MarketError::GeneralError), "market.general");

    SellRequestMessage sale{item_lot.entry, 0, 4, 0};
    EXPECT_EQ(sell_heading(sale), "Selling item_cog x 4");
    sale.entry = card_lot.entry;
    EXPECT_EQ(sell_heading(sale), "Selling fire_imp");
}

}  // namespace
}  // namespace quillfen
