// The round ability window's size, drop-in path and chains.
#include "match/round_ability_window.hpp"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

TEST(RoundAbilityWindow, SizedByItsTextsAndCreatedAboveTheScreen) {
    // The width is the wider text plus 64, here 500 + 64 = 564, and the height is both text
    // heights plus 64, 64 + 40 + 64 = 168. A y of minus the height puts the bottom edge at 0.
    EXPECT_EQ(round_ability_window_rect(Vector2{300, 64}, Vector2{500, 40}), (Rect{200, -168, 564, 168}));
    EXPECT_EQ(round_ability_window_rect(Vector2{700, 64}, Vector2{500, 40}).width, 764.0f);
}

TEST(RoundAbilityWindow, ChainPairsReachTheTopEdge) {
    // The counts fit y rounded to a whole number, divided by 32, plus one: 31 gives 1, while 31.5
    // rounds to 32 and gives 2. Zero and below give none.
    const std::pair<float, int> cases[] = {{250, 8},   {200, 7},   {31, 1}, {31.5f, 2}, {32, 2}, {64, 3},
                                           {64.5f, 3}, {96.5f, 4}, {0, 0},  {-50, 0},   {1, 1}};
    for (const auto& [y, links] : cases)
        EXPECT_EQ(round_ability_chain_links(y), links) << y;
}

TEST(RoundAbilityWindow, DropsInSpringsBackAndSinks) {
    Animation path = round_ability_drop_in();
    Point pos{200, -168};
    float rotation = 0;
    float scale = 1;
    for (int i = 0; i < 18; ++i)
        path.tick(pos, rotation, scale, 1.0f / 60.0f);
    EXPECT_NEAR(pos.y, 250.0f, 3.0f) << "after 0.3 s";
    for (int i = 0; i < 6; ++i)
        path.tick(pos, rotation, scale, 1.0f / 60.0f);
    EXPECT_NEAR(pos.y, 200.0f, 3.0f) << "after 0.4 s";
    // Ten more seconds let the path run out, so this checks its resting place.
    for (int i = 0; i < 600; ++i)
        path.tick(pos, rotation, scale, 1.0f / 60.0f);
    EXPECT_NEAR(pos.y, 300.0f, 3.0f);
    EXPECT_EQ(pos.x, 200.0f);
}

}  // namespace
}  // namespace quillfen
