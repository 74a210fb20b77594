// The main menu's card wall as plain computation: the grid per screen size, the card
// scale bands, the launch clock, and the moves of leaving and arriving cards.
#include "scenes/main_menu/background_wall.hpp"

#include <chrono>
#include <set>
#include <variant>

#include <gtest/gtest.h>

namespace quillfen {
namespace {

using namespace main_menu;

using namespace std::chrono_literals;

// Slots hold card centres, row by row from (0, 0), so slot i sits in column i % columns. The exact
// float comparisons work because the scales are sixteenths: 256 * 0.6875 is exactly 176, and
// eleven such steps give the 1936 of the first case.
TEST(BackgroundWall, GridCoversTheScreenRowByRow) {
    struct Case {
        Point screen;
        float scale;
        std::size_t columns;
        std::size_t rows;
        Point last;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.6875f, 12, 5, {1936.0f, 1078.0f}}, {{1280, 720}, 0.5625f, 10, 4, {1296.0f, 661.5f}},
        {{2560, 1440}, 0.8125f, 13, 5, {2496.0f, 1274.0f}}, {{640, 480}, 0.4375f, 7, 3, {672.0f, 343.0f}},
        {{1336, 900}, 0.5625f, 10, 5, {1296.0f, 882.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(to_string(c.screen));
        const WallLayout layout = wall_layout(c.screen);
        EXPECT_EQ(layout.scale, c.scale);
        // Has to stop the test on failure, since front() and back() below need a non-empty list.
        ASSERT_EQ(layout.slots.size(), c.columns * c.rows);
        EXPECT_EQ(layout.slots.front(), (Point{0, 0}));
        EXPECT_EQ(layout.slots.back(), c.last);
        const float w = kWallCardWidth * c.scale;
        const float h = kWallCardHeight * c.scale;
        std::set<float> ys;
        for (std::size_t i = 0; i < layout.slots.size(); ++i) {
            const Point slot = layout.slots[i];
            EXPECT_EQ(slot.x, static_cast<float>(i % c.columns) * w) << i;
            ys.insert(slot.y);
        }
        // Equal y values collapse in the set, so its size is the number of distinct rows.
        EXPECT_EQ(ys.size(), c.rows);
        // The last column reaches the right edge; the last row's centre line is on screen,
        // the next one's would not be.
        EXPECT_GE(c.last.x + w / 2.0f, c.screen.x);
        // The last column's left edge must still be on screen, or the column would be wasted. At
        // 640 wide the last centre, 672, lies outside, but the card starts at 616 and so is
        // needed.
        EXPECT_LT(c.last.x - w / 2.0f, c.screen.x);
        EXPECT_LE(c.last.y, c.screen.y);
        EXPECT_GT(c.last.y + h, c.screen.y);
    }
}

// Each threshold belongs to the band above it: 2000 gives 0.8125 while 1999.99 already falls to
// 0.6875. A width of 0 still gets the smallest scale, so no width listed here yields a zero-sized
// card.
TEST(BackgroundWall, ScaleBandsTakeTheLargerScaleAtTheirThreshold) {
    const std::pair<float, float> cases[] = {
        {2560, 0.8125f}, {2000, 0.8125f}, {1999.99f, 0.6875f}, {1500, 0.6875f}, {1499, 0.5625f},
        {800, 0.5625f},  {799, 0.4375f},  {1, 0.4375f},        {0, 0.4375f},
    };
    for (const auto& [width, scale] : cases)
        EXPECT_EQ(wall_card_scale(width), scale) << width;
}

TEST(BackgroundWall, LaunchFromThreeWholeSeconds) {
    // An ordinary moment away from the epoch, because a default time point stands for "no launch
    // yet" and is checked separately at the end. The -5000 ms case is a clock that was set back:
    // it must wait, not launch.
    const auto last = std::chrono::system_clock::time_point{} + 1000h;
    const std::pair<std::chrono::milliseconds, bool> cases[] = {
        {0ms, false},   {2000ms, false}, {2900ms, false}, {2999ms, false},
        {3000ms, true}, {3500ms, true},  {60000ms, true}, {-5000ms, false},
    };
    for (const auto& [elapsed, due] : cases)
        EXPECT_EQ(wall_launch_due(last, last + elapsed), due) << elapsed.count();
    EXPECT_TRUE(wall_launch_due({}, std::chrono::system_clock::now())) << "the epoch launches at once";
}

Card sample_card(const char* id) {
    Card card;
    card.id = id;
    card.attack = 3;
    return card;
}

TEST(BackgroundWall, RandomCardsComeFromTheCatalogueInAnyRarity) {
    EXPECT_FALSE(wall_random_card({}, Point{1, 2}, 0.5f)) << "an empty catalogue makes no card";
    const std::vector<Card> catalogue{sample_card("fire_imp"), sample_card("old_king")};
    std::set<std::string> ids;
    std::set<Rarity> rarities;
    std::set<std::string> keys;
    // The draw is random, so the loop is long enough that missing one of the two cards or four
    // rarities is practically impossible. The id check below asks for more than 390 distinct ids
    // out of 400, which leaves room for a few chance repeats.
    for (int i = 0; i < 400; ++i) {
        const auto card = wall_random_card(catalogue, Point{10, 20}, 0.5625f);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->pos, (Point{10, 20}));
        EXPECT_EQ(card->scale, 0.5625f);
        EXPECT_EQ(card->rotation, 0.0f);
        EXPECT_TRUE(card->shadow && card->visible);
        EXPECT_FALSE(card->remove_when_finished || card->hovered || card->faded || card->show_kinds);
        // A new card rests in its slot; a flight is given to it afterwards by wall_fly_in.
        EXPECT_TRUE(std::holds_alternative<animation::Static>(card->animation));
        EXPECT_EQ(card->tex_name, card->card.get_tex_name());
        EXPECT_EQ(card->name, card->card.get_name());
        ids.insert(card->id.text);
        rarities.insert(card->card.rarity);
        keys.insert(card->card.id);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"fire_imp", "old_king"}));
    EXPECT_EQ(rarities.size(), 4u);
    EXPECT_GT(ids.size(), 390u) << "every card gets its own id";
}

// The scale of 0.5 comes back in the flight targets below, which shows that a flight leaves the
// card's size alone.
RenderCard placed(Point pos) {
    RenderCard card(Id{"c"}, sample_card("fire_imp"));
    card.pos = pos;
    card.scale = 0.5f;
    return card;
}

TEST(BackgroundWall, LeavingAndArrivingCards) {
    RenderCard leaving = placed({100, 200});
    // The return value is the place the card had before it left, which is the slot a newcomer can
    // fill. The card itself only gets a target and the removal flag here.
    EXPECT_EQ(wall_send_off(leaving, Point{-50, 300}), (Point{100, 200}));
    EXPECT_TRUE(leaving.remove_when_finished);
    EXPECT_EQ(leaving.animation, Animation::way_to(Way{-50, 300, 270.0f, 0.5f}, 1.2f));

    RenderCard arriving = placed({0, 0});
    wall_fly_in(arriving, Point{900, -100}, Point{100, 200});
    // The newcomer is put at its starting point at once, turned by 270 degrees, and straightens to
    // 0 on the way; a leaving card turns the other way, from 0 to 270.
    EXPECT_EQ(arriving.pos, (Point{900, -100}));
    EXPECT_EQ(arriving.rotation, 270.0f);
    EXPECT_EQ(arriving.animation, Animation::way_to(Way{100, 200, 0.0f, 0.5f}, 1.2f));

    // Both paths end within their 1.2 s however the frames fall.
    for (int i = 0; i < 80; ++i) {
        // 1.2 s is 72 ticks of 1/60 s, so 80 ticks leave eight to spare for rounding. Ticks after
        // the end must not carry a card past its target, hence the exact positions below.
        leaving.animation.tick(leaving.pos, leaving.rotation, leaving.scale, 1.0f / 60.0f);
        arriving.animation.tick(arriving.pos, arriving.rotation, arriving.scale, 1.0f / 60.0f);
    }
    EXPECT_TRUE(leaving.animation.is_finished() && arriving.animation.is_finished());
    EXPECT_EQ(arriving.pos, (Point{100, 200}));
    EXPECT_EQ(arriving.rotation, 0.0f);
    EXPECT_EQ(leaving.pos, (Point{-50, 300}));
}

TEST(BackgroundWall, LaunchPicksAnyCardAndDrawsLeavingOnesLast) {
    std::vector<RenderCard> none;
    EXPECT_FALSE(wall_launch(none, Point{}));

    std::vector<RenderCard> cards{placed({0, 0}), placed({1, 0}), placed({2, 0})};
    std::set<float> picked;
    for (int i = 0; i < 200; ++i) {
        // Every round starts from a fresh copy, so no round sees a card that an earlier one sent
        // away.
        std::vector<RenderCard> copy = cards;
        const auto left = wall_launch(copy, Point{-300, 0});
        ASSERT_TRUE(left);
        // The x values 0, 1 and 2 identify the cards, so the set shows which of them have been
        // picked at least once.
        picked.insert(left->x);
        // A launch takes nothing out: the picked card moves to the back, flagged, and stays until
        // its flight has ended.
        ASSERT_EQ(copy.size(), 3u);
        EXPECT_TRUE(copy.back().remove_when_finished);
        EXPECT_EQ(copy.back().pos, *left);
    }
    EXPECT_EQ(picked, (std::set<float>{0, 1, 2}));

    // A card already leaving may be picked again; the others keep their order.
    std::vector<RenderCard> flying{placed({0, 0}), placed({1, 0}), placed({2, 0}), placed({3, 0})};
    flying[0].remove_when_finished = true;
    flying[2].remove_when_finished = true;
    // A stable split: the cards at x 0 and 2 are leaving, so 0, 1, 2, 3 becomes 1, 3, 0, 2, with
    // the order kept inside both groups.
    wall_leaving_last(flying);
    EXPECT_EQ(flying[0].pos.x, 1);
    EXPECT_EQ(flying[1].pos.x, 3);
    EXPECT_EQ(flying[2].pos.x, 0);
    EXPECT_EQ(flying[3].pos.x, 2);
}

TEST(BackgroundWall, OnlyTheLastDepartedCardIsDropped) {
    std::vector<RenderCard> cards{placed({0, 0}), placed({1, 0}), placed({2, 0}), placed({3, 0})};
    cards[1].remove_when_finished = true;
    cards[1].animation = animation::Way{};  // path ended
    cards[2].remove_when_finished = true;
    cards[2].animation = animation::Way{};
    cards[3].animation = animation::Way{};  // finished but staying
    cards[0].remove_when_finished = true;   // still Static: not a finished path
    // One call drops at most one card. Those at x 1 and 2 both qualify, so the first call takes x
    // 2 and the second x 1. The third finds nothing, since x 0 is flagged but has no ended path,
    // and x 3 has an ended path but no flag.
    ASSERT_TRUE(wall_drop_departed(cards));
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[2].pos.x, 3) << "the highest index went, the order stays";
    ASSERT_TRUE(wall_drop_departed(cards));
    EXPECT_EQ(cards.size(), 2u);
    EXPECT_FALSE(wall_drop_departed(cards));
    EXPECT_EQ(cards[0].pos.x, 0);
    EXPECT_EQ(cards[1].pos.x, 3);
}

}  // namespace
}  // namespace quillfen
