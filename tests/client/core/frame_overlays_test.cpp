// The pure pieces of the per-frame update and drawing: title labels made from notices and
// their drift, the status line, the debug lines, the tooltip box and colours, the tiling
// of the wooden table.
#include <chrono>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/overlays/debug_overlay.hpp"
#include "core/overlays/status_line.hpp"
#include "core/overlays/title_label.hpp"
#include "core/overlays/tooltip.hpp"
#include "core/overlays/wooden_table.hpp"

namespace quillfen {
namespace {

using namespace std::chrono_literals;

// Compares the opacity as well as the three colour channels.
bool same_color(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(TitleLabelTest, NoticeBecomesCentredLabelBoundForOneTopCorner) {
    const UtcTime now{std::chrono::seconds{1000}};
    struct Case {
        ServerMessageType kind;
        bool right;
        Point target;
        Color color;
    };
    // Both targets lie 20 px from an edge. On the right that is 1336 - 20 = 1316, with no
    // allowance for the width of the text.
    const Case cases[] = {
        {ServerMessageType::Danger, false, {20.0f, 20.0f}, Color{212, 21, 59, 255}},
        {ServerMessageType::Info, true, {1316.0f, 20.0f}, Color{14, 150, 34, 255}},
    };
    for (const Case& c : cases) {
        const TitleLabel label = make_title_label(Notice{c.kind, "Your turn"}, Point{300.0f, 80.0f},
                                                  Point{1336.0f, 900.0f}, c.right, now);
        EXPECT_EQ(label.text, "Your turn");
        // Centring puts the top left corner at (1336 - 300) / 2 = 518 and (900 - 80) / 2 = 410.
        EXPECT_EQ(label.pos, (Point{518.0f, 410.0f}));
        EXPECT_EQ(label.target, c.target);
        EXPECT_TRUE(same_color(label.color, c.color));
        EXPECT_EQ(label.expires_at, now + 3s);
        EXPECT_EQ(label.font_size, 74);
        EXPECT_EQ(label.speed, 200.0f);
    }
}

TEST(TitleLabelTest, DriftsAtItsSpeedAndRetiresOnArrivalOrExpiry) {
    const UtcTime now{std::chrono::seconds{1000}};
    TitleLabel label;
    label.pos = {120.0f, 20.0f};
    label.target = {20.0f, 20.0f};
    label.expires_at = now + 3s;
    label.speed = 200.0f;

    // A result of false keeps the label alive. The step is 200 px/s × 0.25 s = 50 px, which takes
    // x from 120 to 70.
    EXPECT_FALSE(advance_title_label(label, now, 0.25f));
    EXPECT_FLOAT_EQ(label.pos.x, 70.0f);
    EXPECT_FLOAT_EQ(label.pos.y, 20.0f);

    // This step could cover 200 × 0.01 = 2 px, more than the distance left, so the label has
    // arrived and is to be retired.
    TitleLabel near = label;
    near.pos = {21.5f, 21.0f};  // 1.8 px away
    EXPECT_TRUE(advance_title_label(near, now, 0.01f));

    TitleLabel expired = label;
    // The expiry moment itself already counts as expired, and an expired label is not moved any
    // further.
    EXPECT_TRUE(advance_title_label(expired, now + 3s, 0.01f));
    EXPECT_EQ(expired.pos, label.pos);
}

TEST(StatusLineTest, PingBuildFpsAndAdminFlagWithNothingBetween) {
    EXPECT_EQ(status_line_text(37, "0.4.3-X86_64-Linux-debug", 120, false),
              "37ms, 0.4.3-X86_64-Linux-debug, 120fps, false");
    // A negative ping is printed with its sign rather than clamped to zero.
    EXPECT_EQ(status_line_text(-5, "b", 0, true), "-5ms, b, 0fps, true");
}

TEST(DebugOverlayTest, SevenLinesOfFigures) {
    GlobalState state;
    state.loaded_stages = {0, 1, 3};
    // The cache size is in bytes and shown in units of 1048576. The integer division gives 349525,
    // so the total is 3495253 bytes, or 3.33.
    const DebugFigures figures{Point{1336.0f, 900.0f}, 3 * 1048576 + 1048576 / 3, 2, 120.0f, 37};
    const std::vector<std::string> expected{
        "Screen = 1336.00,900.00", "TexCacheSize = 3.33", "GuiLayer = 2", "FPS = 120", "Ping = 37",
        "State = MainLoading",     "Loaded = {0, 1, 3}"};
    // Only the loaded stages were set, so "MainLoading" is the state that a new GlobalState starts
    // in.
    EXPECT_EQ(debug_overlay_lines(figures, state), expected);
    EXPECT_EQ(debug_overlay_lines(DebugFigures{}, GlobalState{}).back(), "Loaded = {}");
}

TEST(TooltipTest, BoxGrowsWithRecipeRowsAndFlipsAtTheRightEdge) {
    const Point title{100.0f, 40.0f};
    struct Case {
        const char* name;
        Point at;
        std::optional<std::vector<float>> rows;
        Rect box;
    };
    // Without a recipe the box is the title plus 20 px each way: 120 by 60. A recipe adds 10 px of
    // height and 48 for each row, so two rows give 60 + 10 + 96 = 166. A row needs its width plus
    // 52, so 200 gives 252, while 60 gives 112 and the title's 120 wins. At x = 679 the box ends
    // at 799 and stays; at 680 it would reach 800, so it flips left to 680 - 120 = 560.
    const Case cases[] = {
        {"no recipe", {50.0f, 60.0f}, std::nullopt, {50.0f, 60.0f, 120.0f, 60.0f}},
        {"empty recipe", {50.0f, 60.0f}, std::vector<float>{}, {50.0f, 60.0f, 120.0f, 70.0f}},
        {"narrow rows", {50.0f, 60.0f}, std::vector<float>{30.0f, 60.0f}, {50.0f, 60.0f, 120.0f, 166.0f}},
        {"wide row", {50.0f, 60.0f}, std::vector<float>{200.0f}, {50.0f, 60.0f, 252.0f, 118.0f}},
        {"just fits", {679.0f, 60.0f}, std::nullopt, {679.0f, 60.0f, 120.0f, 60.0f}},
        {"touches the edge", {680.0f, 60.0f}, std::nullopt, {560.0f, 60.0f, 120.0f, 60.0f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tooltip_box(c.at, title, c.rows, 800.0f), c.box) << c.name;
}

TEST(TooltipTest, TiersTwoToFourTakeTheRarityColoursOthersNormal) {
    struct Case {
        std::int16_t tier;
        Rarity rarity;
    };
    const Case cases[] = {{1, Rarity::Normal},    {2, Rarity::Rare},   {3, Rarity::Epic},
                          {4, Rarity::Legendary}, {5, Rarity::Normal}, {-2, Rarity::Normal}};
    for (const Case& c : cases)
        EXPECT_TRUE(same_color(tier_text_color(Tier{c.tier}), rarity_text_color(c.rarity))) << c.tier;
    // The loop compares the two functions only with each other, so this line pins one colour to a
    // fixed value.
    EXPECT_TRUE(same_color(rarity_text_color(Rarity::Rare), Color{0x00, 0x70, 0xdd, 255}));
}

TEST(WoodenTableTest, TilesCoverTheScreenFromMinus32) {
    const std::vector<Point> tiles = wooden_table_tiles(Point{1336.0f, 900.0f});
    // Tiles sit 128 px apart from -32. The last column starts at -32 + 10 × 128 = 1248 and the
    // last row at -32 + 7 × 128 = 864, so both run past the 1336 by 900 screen.
    ASSERT_EQ(tiles.size(), 11u * 8u);
    EXPECT_EQ(tiles.front(), (Point{-32.0f, -32.0f}));
    // Index 10 is the end of the first row, so the tiles are listed row by row.
    EXPECT_EQ(tiles[10], (Point{1248.0f, -32.0f}));
    EXPECT_EQ(tiles.back(), (Point{1248.0f, 864.0f}));
    EXPECT_EQ(wooden_table_tiles(Point{0.0f, 0.0f}).size(), 1u);
    // The first tile reaches from -32 to exactly 96, so one is enough. At 97 a second column and a
    // second row are needed, which makes four.
    EXPECT_EQ(wooden_table_tiles(Point{96.0f, 96.0f}).size(), 1u);
    EXPECT_EQ(wooden_table_tiles(Point{97.0f, 97.0f}).size(), 4u);
}

}  // namespace
}  // namespace quillfen
