// The panels' plain rules: content heights, tile and row positions, the sort buttons and
// the card filter.
#include "scenes/panels/panel_layout.hpp"

#include <gtest/gtest.h>

#include "core/app/local_inventory.hpp"

namespace quillfen {
namespace {

TEST(PanelLayout, ContentHeightsCountRowsAndNeverFallBelowThePanel) {
    struct Case {
        std::size_t n;
        float height;
        float items;
        float cards;
    };
    // Items grow by rows of four, 96 + 84 * ceil(n / 4): five give 96 + 2 * 84 = 264, and eight
    // still 264. Cards take a row each, 96 + 76 * n: five give 476. With no entries the 96
    // remains.
    const Case cases[] = {
        {0, 500.0f, 500.0f, 500.0f}, {0, 10.0f, 96.0f, 96.0f},       {4, 0.0f, 180.0f, 400.0f},
        {5, 100.0f, 264.0f, 476.0f}, {5, 300.0f, 300.0f, 476.0f},    {8, 0.0f, 264.0f, 704.0f},
        {9, 0.0f, 348.0f, 780.0f},   {40, 1318.4f, 936.0f, 3136.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // The panel's height is the lower bound: forty items come to 936, so a panel 1318.4 high
        // expects 1318.4.
        EXPECT_FLOAT_EQ(item_panel_content_height(c.n, c.height), std::max(c.items, c.height));
        EXPECT_FLOAT_EQ(card_panel_content_height(c.n, c.height), std::max(c.cards, c.height));
    }
}

// The first row drawn is the first whose step reaches into the view: rows above it are
// scrolled out and neither drawn nor hovered.
TEST(PanelLayout, TheFirstVisibleCardRowFollowsTheScroll) {
    const Rect view{32.0f, 300.0f, 332.0f, 600.0f};
    struct Case {
        float scroll;  // the panel's scroll offset (0 or less)
        std::size_t first;
    };
    // Row i's step ends at scroll + 64 + 76 * (i + 1), measured from the view's top. Row 0 ends at
    // 1 for -139 and is still visible; at -140 it ends exactly on the edge and counts as gone. At
    // -7676 row 99 ends at -12 and row 100 at 64.
    const Case cases[] = {{0.0f, 0}, {-64.0f, 0}, {-139.0f, 0}, {-140.0f, 1}, {-141.0f, 1}, {-7676.0f, 100}};
    for (const Case& c : cases) {
        const Point origin{view.x, view.y + c.scroll};
        const std::size_t first = first_visible_card_row(origin, view);
        EXPECT_EQ(first, c.first) << c.scroll;
        EXPECT_GT(card_row_box(origin, first).y + kCardRowStep, view.y) << c.scroll;
        // Row 0 has no row before it, and first - 1 would wrap round in the unsigned index.
        if (first > 0) {
            EXPECT_LE(card_row_box(origin, first - 1).y + kCardRowStep, view.y) << c.scroll;
        }
    }
}

TEST(PanelLayout, TilesStandFourToARowAndRowsFollowTheShownOnes) {
    const Point origin{10.0f, -20.0f};
    // The column is index % 4 and the row index / 4, both in steps of 76 after an inset of 16.
    // Tile 9 is column 1, row 2: x = 10 + 16 + 76 = 102, y = -20 + 16 + 152 = 148.
    const std::pair<std::size_t, Point> tiles[] = {
        {0, {26.0f, -4.0f}}, {1, {102.0f, -4.0f}},  {3, {254.0f, -4.0f}},
        {4, {26.0f, 72.0f}}, {9, {102.0f, 148.0f}},
    };
    for (const auto& [index, at] : tiles) {
        SCOPED_TRACE(index);
        EXPECT_EQ(item_tile_at(origin, index), at);
    }
    EXPECT_EQ(card_row_box(origin, 0), (Rect{26.0f, 44.0f, 300.0f, 64.0f}));
    // Two steps of 76 below row 0: 44 + 152 = 196. Boxes 64 high leave a gap of 12 between rows.
    EXPECT_EQ(card_row_box(origin, 2), (Rect{26.0f, 196.0f, 300.0f, 64.0f}));
}

TEST(PanelLayout, SortButtonsSetTheWinnersKeyAndFlipOncePerClick) {
    struct Case {
        std::uint8_t kind;
        bool ascending;
        SortClicks clicks;
        SortChoice expected;
    };
    // The clicks stand in the order count, tier, rarity, name, and the last one set wins the key.
    // Each click flips the direction even when the key changes too, so two or four at once leave
    // it as it was but still report a change.
    const Case cases[] = {
        {kSortByTier, false, {false, true, false, false}, {kSortByTier, true, true}},
        {kSortByTier, true, {false, true, false, false}, {kSortByTier, false, true}},
        {kSortByCount, false, {false, false, true, false}, {kSortByRarity, true, true}},
        {kSortByCount, false, {false, false, false, true}, {kSortByName, true, true}},
        {kSortByCount, false, {true, false, false, false}, {kSortByCount, true, true}},
        {kSortByCount, false, {true, true, true, true}, {kSortByName, false, true}},
        {kSortByCount, false, {true, true, false, false}, {kSortByTier, false, true}},
        {kSortByCount, false, {false, true, true, false}, {kSortByRarity, false, true}},
        {kSortByName, true, {}, {kSortByName, true, false}},
    };
    for (const Case& c : cases) {
        const SortChoice got = apply_sort_clicks(c.kind, c.ascending, c.clicks);
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(got.ascending, c.expected.ascending);
        EXPECT_EQ(got.changed, c.expected.changed);
    }
}

TEST(PanelLayout, TheFilterIsTheTextUnchangedOrJustEditedAndIgnoresCase) {
    EXPECT_EQ(card_filter(GuiResult{GuiResult::Text{"dRa"}}), std::optional<std::string>("dRa"));
    EXPECT_EQ(card_filter(GuiResult{GuiResult::TextChanged{"c"}}), std::optional<std::string>("c"))
        << "the frame of the edit filters too";
    EXPECT_EQ(card_filter(GuiResult{GuiResult::TextSubmitted{"orc"}}), std::nullopt)
        << "the input is emptied";
    // Text edited down to nothing means no filter, not a filter on an empty string.
    EXPECT_EQ(card_filter(GuiResult{GuiResult::TextChanged{""}}), std::nullopt);
    EXPECT_EQ(card_filter(GuiResult{}), std::nullopt);

    const std::optional<std::string> dra{"dRa"};
    // The match may start anywhere in the name: here it is the "Dra" of "Red Dragon".
    EXPECT_TRUE(filter_shows("Red Dragon", dra));
    EXPECT_FALSE(filter_shows("Orc", dra));
    EXPECT_TRUE(filter_shows("Orc", std::nullopt));
    EXPECT_FALSE(filter_shows("", dra));
}

}  // namespace
}  // namespace quillfen
