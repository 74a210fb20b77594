// The market's pure rules: the sale price read from text, when a sale goes out, the
// per-unit text, the title clicks' sort and direction, the page steps, the layout at every
// window width, and what a lot's row says in columns too narrow for it.
#include <cstdint>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

#include "scenes/market/market_layout.hpp"
#include "scenes/market/market_listing.hpp"
#include "scenes/market/market_rows.hpp"
#include "scenes/market/market_text.hpp"
#include "scenes/market/sell_rules.hpp"
#include "scenes/panels/panel_layout.hpp"

namespace quillfen {
namespace {

using namespace market;

// Checks the market's rules as plain calls, with no window opened. On the selling side, a price
// read from text must pass sale_ready, and sale_asked adds the click or Enter that sends it. On
// the listing side, title clicks and page steps change a MarketFilter in place, so those tests
// carry one filter through a sequence whose order matters. market_layout turns a window size into
// rectangles and columns, which market_visible_rows then uses to pick rows. The last tests cover
// the words shown for a lot, cut to their column by a text measure the caller supplies.
TEST(SalePrice, ReadsAnOptionalSignAndDigitsWithinTheSigned64BitRange) {
    struct Case {
        std::string_view text;
        std::int64_t price;
    };
    // 0 is the answer for any text that is not one optional sign followed by digits alone, and
    // also for a number out of range: one past the maximum gives 0 and is not clamped. A negative
    // price is read as it stands, and sale_ready turns it down later.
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
    // Both ends of the range are tried from each side: 1 and 999999 pass, 0 and 1000000 do not.
    // Zero hours means no duration is chosen yet, which holds back even a good price.
    const Case cases[] = {
        {1500, 12, true},   {1, 6, true},
        {999999, 24, true}, {1000000, 6, false},
        {0, 6, false},      {-5, 6, false},
        {1500, 0, false},   {std::numeric_limits<std::int64_t>::min(), 6, false},
        {20, 6, true},
    };
    for (const Case& c : cases) {
        // The lot's entry and quantity stay at their defaults, so readiness here rests on price
        // and hours alone.
        SellRequestMessage sale;
        sale.price = c.price;
        sale.interval_hours = c.hours;
        EXPECT_EQ(sale_ready(sale), c.ready) << c.price << " for " << c.hours << "h";
    }
}

// A ready sale goes out on a duration's click or on Enter in the price input, never on
// the frame of a keystroke alone; an unready one never.
TEST(SaleAsked, OnAClickOrEnterOnlyAndOnlyWhenReady) {
    struct Case {
        std::int64_t price;
        std::uint64_t hours;
        bool clicked;
        bool entered;
        bool sent;
    };
    // A trigger and a ready sale are both needed. Price 0 with a click and Enter together sends
    // nothing, and neither does 1 for 6 hours with no trigger, the state right after typing the
    // first digit of a longer price.
    const Case cases[] = {
        {1500, 12, true, false, true},  {150, 6, false, true, true},       {1, 6, false, false, false},
        {150, 6, false, false, false},  {0, 6, true, true, false},         {150, 0, false, true, false},
        {999999, 24, true, true, true}, {1000000, 24, true, false, false},
    };
    for (const Case& c : cases) {
        SellRequestMessage sale;
        sale.price = c.price;
        sale.interval_hours = c.hours;
        EXPECT_EQ(sale_asked(sale, c.clicked, c.entered), c.sent)
            << c.price << " for " << c.hours << "h, clicked " << c.clicked << ", entered " << c.entered;
    }
}

TEST(PerUnitText, TwoDecimalsOfTheQuotientAndADashForNoUnits) {
    struct Case {
        std::int64_t price;
        std::uint64_t q;
        std::string_view text;
    };
    // 250 / 3 = 83.333 is shown as 83.33, and 10 / 4 keeps its trailing zero as 2.50. With no
    // units the dash replaces the quotient whatever the price, 0 and negative ones included.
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
    };
    const Case cases[] = {
        {"Price", MarketSort::Price},     {"Quantity", MarketSort::NoSort}, {"Good", MarketSort::Name},
        {"Per unit", MarketSort::NoSort}, {"Seller", MarketSort::Seller},
    };
    MarketFilter filter;
    filter.page = 3;
    filter.sort = MarketSort::Price;
    // The filter's direction is not set above, so this also fixes its default: descending.
    SortDirection expected = SortDirection::Desc;
    for (std::size_t i = 0; i < kMarketColumns.size(); ++i) {
        // The cases are indexed by column, so they need one entry per column in the same order as
        // kMarketColumns; a different title stops the test here.
        ASSERT_EQ(kMarketColumns[i].title, cases[i].title);
        // The direction flips even when the click changes the key. Two clicks per title bring it
        // back to descending, so each title goes through ascending, then descending.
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
    // Only a count of exactly 100 is a full page; 101 is refused just like 99.
    EXPECT_FALSE(market_next_page(filter, 101));
    EXPECT_EQ(filter.page, 0u);
    EXPECT_TRUE(market_next_page(filter, 100));
    EXPECT_EQ(filter.page, 1u);
    EXPECT_TRUE(market_previous_page(filter));
    EXPECT_FALSE(market_previous_page(filter));
    EXPECT_EQ(filter.page, 0u);
    // One more step from the largest page number would wrap round to 0, so it is refused even
    // after a full page.
    filter.page = std::numeric_limits<std::uint64_t>::max();
    EXPECT_FALSE(market_next_page(filter, 100));
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 fail on 10 < 10. Panels may therefore touch the box.
bool overlap(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Wide windows keep the market's own layout; at every narrower width every column, the
// search input and the page bar stay inside the window, and nothing overlaps.
TEST(MarketLayoutAtEveryWidth, KeepsEveryColumnAndThePageBarInsideTheWindow) {
    const MarketLayout wide = market_layout(Point{2560.0f, 1440.0f});
    // The box takes 0.2 of the height above it (288 of 1440) and is 0.7 of it tall (1008). Its
    // right edge, 840 + 1280 = 2120, is also where the page bar ends.
    EXPECT_EQ(wide.box, (Rect{840.0f, 288.0f, 1280.0f, 1008.0f}));
    EXPECT_EQ(wide.column_x, (std::array<float, 5>{840.0f, 1040.0f, 1190.0f, 1490.0f, 1640.0f}));
    EXPECT_EQ(wide.card_panel, (Rect{100.0f, 288.0f, kPanelWidth, 1008.0f}));
    EXPECT_EQ(wide.item_panel, (Rect{470.0f, 288.0f, kPanelWidth, 1008.0f}));
    EXPECT_EQ(wide.search, (Rect{840.0f, 1440.0f * 0.9f + 32.0f, 400.0f, 32.0f}));
    EXPECT_EQ(wide.bar_right, 2120.0f);

    struct Case {
        float width;
        bool stacked;  // the panels one above the other
    };
    // The panels are stacked up to 1562 and side by side from 1600; the exact width of the switch
    // is left open.
    const Case cases[] = {{1024, true},  {1280, true},  {1336, true},  {1562, true},
                          {1600, false}, {1920, false}, {2199, false}, {2200, false}};
    for (const Case& c : cases) {
        const Point screen{c.width, 900.0f};
        const MarketLayout l = market_layout(screen);
        const Rect window{0.0f, 0.0f, screen.x, screen.y};
        const float right = l.column_x[4] + l.column_w[4];
        // The 0.01 here and below absorbs float rounding in the summed widths.
        EXPECT_LE(right, l.box.x + l.box.width + 0.01f) << c.width;
        EXPECT_LE(l.box.x + l.box.width, screen.x) << c.width;
        EXPECT_LE(l.bar_right, screen.x) << c.width;
        // The search input must end before the room kept for the page bar, measured back from the
        // bar's right end.
        EXPECT_LE(l.search.x + l.search.width, l.bar_right - kMarketPageBarRoom + 0.01f) << c.width;
        for (std::size_t i = 0; i < kMarketColumnCount; ++i) {
            EXPECT_GE(l.column_w[i], kMarketColumnMin[i] - 0.01f) << c.width << " column " << i;
            EXPECT_LE(l.column_w[i], kMarketColumnWidth[i] + 0.01f) << c.width << " column " << i;
            if (i > 0) {
                // Each column starts where the one before it ends, so changing one width moves
                // every column after it.
                EXPECT_FLOAT_EQ(l.column_x[i], l.column_x[i - 1] + l.column_w[i - 1]);
            }
        }
        // Stacked panels are recognised by their shared x.
        EXPECT_EQ(l.card_panel.x == l.item_panel.x, c.stacked) << c.width;
        EXPECT_FALSE(overlap(l.card_panel, l.item_panel)) << c.width;
        EXPECT_FALSE(overlap(l.card_panel, l.box)) << c.width;
        EXPECT_FALSE(overlap(l.item_panel, l.box)) << c.width;
        for (const Rect& r : {l.card_panel, l.item_panel})
            EXPECT_TRUE(r.x >= 0 && r.x + r.width <= window.width) << c.width;
    }
    // Narrower than the least the columns need: still inside, in proportion.
    const MarketLayout tiny = market_layout(Point{640.0f, 480.0f});
    EXPECT_LE(tiny.column_x[4] + tiny.column_w[4], 640.0f - kMarketMargin + 0.01f);
    // The page bar's room could use up the whole width here, but the search input must not get a
    // negative one.
    EXPECT_GE(tiny.search.width, 0.0f);
}

TEST(MarketVisibleRows, OnlyTheRowsReachingIntoTheView) {
    const MarketLayout l = market_layout(Point{1336.0f, 900.0f});
    const Rect view{l.box.x, l.box.y, l.box.width - 12.0f, 100.0f};
    // The result is the first row and one past the last. It fits rows 32 pixels high: scrolled by
    // 40, the view covers 40 to 140, which reaches rows 1 to 4 and gives {1, 5}.
    EXPECT_EQ(market_visible_rows(l, 0.0f, view, 100), (std::array<std::size_t, 2>{0, 4}));
    EXPECT_EQ(market_visible_rows(l, -40.0f, view, 100), (std::array<std::size_t, 2>{1, 5}));
    EXPECT_EQ(market_visible_rows(l, -64.0f, view, 100), (std::array<std::size_t, 2>{2, 6}));
    // The end stops at the number of lots, so 3 lots give {2, 3}, and an empty list gives an empty
    // range.
    EXPECT_EQ(market_visible_rows(l, -64.0f, view, 3), (std::array<std::size_t, 2>{2, 3}));
    EXPECT_EQ(market_visible_rows(l, 0.0f, view, 0), (std::array<std::size_t, 2>{0, 0}));
}

// Ten pixels a byte: the cut never splits a character and always fits.
TEST(MarketRows, TextsLongerThanTheirColumnAreCutToFit) {
    const TextMeasure measure = [](std::string_view text) { return 10.0f * static_cast<float>(text.size()); };
    struct Case {
        std::string_view text;
        float width;
        std::string_view shown;
    };
    // At 99 pixels nine bytes fit: three dots and six of the text. At 29 not even the dots fit, so
    // nothing is shown. The accented letters take two bytes each, so at 59 one letter and the dots
    // make 50.
    const Case cases[] = {
        {"Orc", 30.0f, "Orc"},
        {"Red Dragon", 100.0f, "Red Dragon"},
        {"Red Dragon", 99.0f, "Red Dr..."},
        {"Red Dragon", 40.0f, "R..."},
        {"Red Dragon", 30.0f, "..."},
        {"Red Dragon", 29.0f, ""},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 59.0f, "\xc3\xa9..."},
        {"", 0.0f, ""},
    };
    for (const Case& c : cases) {
        const std::string shown = fit_text(c.text, c.width, measure);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
        EXPECT_LE(measure(shown), c.width) << c.text;
    }

    MarketLot lot;
    lot.entry = MarketEntry{market_entry::Card{"fire_imp_of_the_deep", Rarity::Epic}};
    lot.price = 1234567890;
    lot.q = 3;
    lot.seller_name = "a-seller-with-a-very-long-name";
    const std::array<float, kMarketColumnCount> widths{160.0f, 100.0f, 110.0f, 96.0f, 100.0f};
    const MarketRow row = make_market_row(lot, std::nullopt, std::nullopt, widths, 74.0f, measure);
    EXPECT_EQ(row.price, "1234...") << "160 - 74 - 8 leaves 78 pixels";
    EXPECT_EQ(row.quantity, "x3");
    EXPECT_EQ(row.name, "Fire ...") << "the key in Title case, after the icon";
    // 1234567890 / 3 gives 411522630.00, twelve bytes in a 96 pixel column. Eight fit: five of the
    // number and the dots.
    EXPECT_EQ(row.per_unit, market_per_unit_text(lot.price, lot.q).substr(0, 5) + "...");
    EXPECT_EQ(row.seller, "a-sell...");
    EXPECT_EQ(row.icon, "card_icon_epic");
    // This card's id differs from the lot's, yet its name is shown: the row uses the card it is
    // handed without matching ids.
    Card orc;
    orc.id = "orc";
    orc.name = "Orc";
    const MarketRow found = make_market_row(lot, orc, std::nullopt, widths, 74.0f, measure);
    EXPECT_EQ(found.name, "Orc");
    ASSERT_TRUE(found.card);
    EXPECT_EQ(found.card->rarity, Rarity::Epic) << "previewed in the lot's rarity";
}

TEST(MarketTexts, NamesQuestionsAndErrorKeys) {
    MarketLot card_lot;
    card_lot.entry = MarketEntry{market_entry::Card{"fire_imp", Rarity::Epic}};
    card_lot.q = 1;
    MarketLot item_lot;
    item_lot.entry = MarketEntry{market_entry::Item{"item_cog"}};
    item_lot.q = 7;
    // A card's key is turned into words for the question, while an item's key is shown unchanged.
    EXPECT_EQ(market_buy_question("Buy", card_lot), "Buy Fire Imp x1?");
    EXPECT_EQ(market_buy_question("Buy", item_lot), "Buy item_cog x7?");
    EXPECT_EQ(market_lot_name(item_lot.entry, std::nullopt), "item_cog");
    EXPECT_EQ(market_lot_name(card_lot.entry, std::nullopt), "Fire Imp")
        << "a card missing from the catalogue";
    // A card's colour comes from the rarity in the lot, so it needs no catalogue entry. An item's
    // depends on the tier passed in, with a fixed colour when there is none.
    EXPECT_EQ(market_lot_color(card_lot.entry, std::nullopt), "#a335ee");
    EXPECT_EQ(market_lot_color(item_lot.entry, Tier{4}), "#ff8000");
    EXPECT_EQ(market_lot_color(item_lot.entry, std::nullopt), "#393942") << "an item missing from the list";
    EXPECT_EQ(market_card_icon(Rarity::Legendary), "card_icon_legendary");
    EXPECT_EQ(translation_key(MarketError::NoGold), "market.no_gold");
    EXPECT_EQ(translation_key(MarketError::GeneralError), "market.general");

    // The values after the entry are price, quantity and hours, so this is a stack of 4 with no
    // price or duration yet.
    SellRequestMessage sale{item_lot.entry, 0, 4, 0};
    EXPECT_EQ(sell_heading(sale), "Selling item_cog x 4");
    // The quantity is still 4, but a card's heading leaves it out and shows the raw key, unlike
    // the buy question.
    sale.entry = card_lot.entry;
    EXPECT_EQ(sell_heading(sale), "Selling fire_imp");
}

}  // namespace
}  // namespace quillfen
