// Slots of the match board's rows and hands for the width bands, the hand order and the
// move times.
#include "match/board_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>  // expected fans

namespace quillfen {
namespace {

// Allowed error for positions in pixels and rotation in degrees; scales are compared to within
// float rounding instead.
constexpr float kTolerance = 0.01f;

void expect_way(const Way& got, const Way& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTolerance) << what;
    EXPECT_NEAR(got.y, want.y, kTolerance) << what;
    EXPECT_NEAR(got.rotation, want.rotation, kTolerance) << what;
    EXPECT_FLOAT_EQ(got.scale, want.scale) << what;
}

// A row starts 100 px right of the middle, less 5 px per card and half the cards' total width. For
// three 128-px cards at 1600 wide that is 900 - 15 - 192 = 693, so the first centre is 693 + 64 =
// 757 and the last, two steps of 138 further, 1033. Vertically the cards keep 5 px from the middle
// line: 450 + 5 + 98 = 553 for the local row and 450 - 5 - 98 = 347 for the opponent's.
TEST(RowSlot, PlacesCardsByWidthBand) {
    struct Case {
        const char* name;
        Point screen;
        std::size_t n, i;
        bool enemy;
        Way want;
    };
    // At 1600 x 900 (band 1500..2000): s 0.5, card 128 x 196, one card at x0 = 831.
    // At 1500 the band edge takes the larger size; at 1499 the smaller (s 0.4, card 102.4 x 156.8).
    const Case cases[] = {
        {"one card, local", {1600, 900}, 1, 0, false, {895, 553, 0, 0.5f}},
        {"one card, opponent", {1600, 900}, 1, 0, true, {895, 347, 0, 0.5f}},
        {"three cards, first", {1600, 900}, 3, 0, false, {1600 / 2.0f + 100 - 15 - 192 + 64, 553, 0, 0.5f}},
        {"three cards, last",
         {1600, 900},
         3,
         2,
         false,
         {1600 / 2.0f + 100 - 15 - 192 + 2 * 138 + 64, 553, 0, 0.5f}},
        {"band edge 1500", {1500, 900}, 1, 0, false, {1500 / 2.0f + 95, 450 + 5 + 98, 0, 0.5f}},
        {"just below 1500", {1499, 900}, 1, 0, false, {1499 / 2.0f + 95, 450 + 5 + 78.4f, 0, 0.4f}},
        {"band edge 2000", {2000, 1200}, 1, 0, true, {1095, 600 - 117.6f - 5, 0, 0.6f}},
        {"band edge 800", {800, 600}, 1, 0, false, {495, 300 + 5 + 78.4f, 0, 0.4f}},
        {"below 800", {799, 600}, 1, 0, false, {799 / 2.0f + 95, 300 + 5 + 68.6f, 0, 0.35f}},
    };
    for (const Case& c : cases)
        expect_way(row_slot(c.n, c.i, c.enemy, c.screen), c.want, c.name);
}

TEST(RowSlot, ALongRowShrinksItsStepButKeepsTheGap) {
    // 1336 wide: s 0.4, cw 102.4, m = 1068; 12 cards: room = 1068 - 120 - 51.2 = 896.8 < 12 * 102.4.
    const Point screen{1336, 900};
    const std::size_t n = 12;
    // The room is shared out evenly: 896.8 / 12 is about 74.7 px per card.
    const float step = (1068.0f - 120.0f - 51.2f) / 12.0f;
    // The same start as for a short row, with the shrunken step in place of the card width: 768 -
    // 60 - 448.4 = 259.6.
    const float x0 = (668.0f + 100.0f) - 60.0f - step * 6.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Way slot = row_slot(n, i, false, screen);
        EXPECT_NEAR(slot.x, x0 + static_cast<float>(i) * (step + 10.0f) + 51.2f, kTolerance) << i;
    }
    // With the gap added, neighbours are about 84.7 px apart, less than the 102.4 px of a card, so
    // the cards overlap.
    EXPECT_LT(step, 102.4f);
    EXPECT_NEAR(row_slot(n, 1, false, screen).x - row_slot(n, 0, false, screen).x, step + 10.0f, kTolerance);
}

TEST(HandSlot, MiddleCardsSitUprightOrUpsideDown) {
    struct Case {
        Point screen;
        float own_scale, opponent_scale;
    };
    const Case cases[] = {
        {{1336, 900}, 0.45f, 0.25f}, {{2000, 1200}, 0.65f, 0.35f}, {{799, 600}, 0.35f, 0.2f}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.screen.x);
        expect_way(hand_slot(1, 0, false, c.screen), {c.screen.x / 2, c.screen.y - 200, 0, c.own_scale},
                   what);
        expect_way(hand_slot(1, 0, true, c.screen), {c.screen.x / 2, 200, 180, c.opponent_scale}, what);
        // The middle one of three lies at the centre of the fan, exactly where a lone card goes.
        expect_way(hand_slot(3, 1, false, c.screen), {c.screen.x / 2, c.screen.y - 200, 0, c.own_scale},
                   what);
    }
}

TEST(HandSlot, TheFanWidensWithTheScreen) {
    const float pi = 3.14159265f;
    struct Case {
        float width;
        bool enemy;
    };
    for (const Case c : {Case{1336, false}, Case{2560, false}, Case{1336, true}}) {
        const Point screen{c.width, 900};
        // Half the opening angle of the fan. At 1336 wide it is 1336 / 5000 of 45 degrees, about
        // 12 degrees, and half of that for the opponent.
        const float spread = c.width / (c.enemy ? 10000.0f : 5000.0f) * pi / 4;
        // Adding pi / 4 below turns this into straight up (-90 degrees) for the local hand and
        // straight down (90 degrees) for the opponent's.
        const float base = c.enemy ? pi / 4 : -3 * pi / 4;
        const float radius = c.enemy ? 1000.0f : 1400.0f;
        // The circle's centre lies off screen: 1200 px below the bottom edge with radius 1400, or
        // 800 px above the top with radius 1000. Either way the middle of the arc comes 200 px
        // into the screen.
        const float cy = c.enemy ? -800.0f : 900.0f + 1200.0f;
        for (std::size_t i = 0; i < 4; ++i) {
            // Four cards run from -spread to +spread in three equal steps, so i = 0 and i = 3 sit
            // on the ends of the fan.
            const float theta = base + pi / 4 - spread + 2 * spread * static_cast<float>(i) / 3.0f;
            const Way slot = hand_slot(4, i, c.enemy, screen);
            EXPECT_NEAR(slot.x, c.width / 2 + radius * std::cos(theta), 0.05f) << c.width << " " << i;
            EXPECT_NEAR(slot.y, cy + radius * std::sin(theta), 0.05f) << c.width << " " << i;
            // The 90 degrees make a card at the top of the local arc upright (-90 + 90 = 0) and
            // one at the middle of the opponent's arc upside down (90 + 90 = 180).
            EXPECT_NEAR(slot.rotation, theta * 180 / pi + 90, 0.01f) << c.width << " " << i;
        }
    }
    const float narrow = hand_slot(4, 3, false, {1336, 900}).x - hand_slot(4, 0, false, {1336, 900}).x;
    const float wide = hand_slot(4, 3, false, {2560, 900}).x - hand_slot(4, 0, false, {2560, 900}).x;
    EXPECT_GT(wide, narrow);
}

// The tag becomes the id, which lets the tests tell cards of equal name and order apart after
// sorting.
RenderCard named(std::string name, std::uint8_t order, std::string tag) {
    RenderCard card;
    card.name = std::move(name);
    card.draw_order = order;
    card.id = Id{std::move(tag)};
    return card;
}

TEST(SortHand, DrawOrderFirstThenNamesByByte) {
    std::vector<RenderCard> hand = {named("imp", 2, "lifted"), named("imp", 1, "a"), named("Zed", 1, "b"),
                                    named("impish", 1, "c"),   named("imp", 1, "d"), named("apple", 1, "e")};
    sort_hand(hand);
    std::vector<std::string> order;
    for (const RenderCard& c : hand)
        order.push_back(c.id.text);
    // Upper case before lower case, a prefix first, equal names keep their order, order 2 last.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "a", "d", "c", "lifted"}));
}

TEST(SortHand, NamesCompareAsUnsignedBytes) {
    // The first name begins with byte 0xC3, which is 195 unsigned and above 'z' (122). Compared as
    // signed chars it would be -61 and sort before "zebra".
    std::vector<RenderCard> hand = {named("\xc3\xa9lan", 1, "accented"), named("zebra", 1, "plain")};
    sort_hand(hand);
    EXPECT_EQ(hand[0].id.text, "plain");
}

TEST(DrawTime, CardsDrawnTogetherArriveOneAfterAnother) {
    // The first card takes 0.4 s, and each further one 0.05 s more.
    EXPECT_FLOAT_EQ(draw_time(0), 0.4f);
    EXPECT_FLOAT_EQ(draw_time(1), 0.45f);
    EXPECT_FLOAT_EQ(draw_time(2), 0.5f);
}

TEST(HeroDefaultPos, RestsAboveTheBottomRight) {
    // A width of 256 at scale 0.8 is 204.8, so with a 32-px margin x is 1099.2; y is 300 px above
    // the bottom edge.
    const Point p = hero_default_pos(256 * 0.8f, {1336, 900});
    EXPECT_FLOAT_EQ(p.x, 1336 - 204.8f - 32);
    EXPECT_FLOAT_EQ(p.y, 600);
}

}  // namespace
}  // namespace quillfen
