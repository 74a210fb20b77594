// The bid window: the amounts offered, the countdown, and a real click on a coin button
// sent through the real connection (or not, without one).
#include "match/bid_window.hpp"

#include <gtest/gtest.h>

#include "core/app_harness.hpp"
#include "input_injection.hpp"
#include "match/pvp_state.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

using namespace std::chrono_literals;

// Each row sits at an edge of the list. Gold of exactly 10 already covers the bid of 10, 1999 is
// one short of 2000 and so stops at 1000, and a million still ends at 5000, the largest amount.
TEST(BidAmounts, ThePrefixTheGoldCovers) {
    struct Case {
        std::int64_t gold;
        std::vector<std::int64_t> amounts;
    };
    const Case cases[] = {
        {9, {}},
        {-50, {}},
        {10, {10}},
        {1999, {10, 20, 50, 100, 200, 500, 1000}},
        {5000, {10, 20, 50, 100, 200, 500, 1000, 2000, 5000}},
        {1'000'000, {10, 20, 50, 100, 200, 500, 1000, 2000, 5000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bid_amounts(c.gold), c.amounts) << c.gold;
}

// The upper edge of a band belongs to the larger font: 0.1 still gives play-60, 0.2 play-50 and
// 0.5 play-40, while 0.15 and 0.75 fall inside the next band down.
TEST(BidCountdown, FontGrowsAsTimeRunsOut) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "play-60"}, {0.05f, "play-60"}, {0.1f, "play-60"},  {0.15f, "play-50"}, {0.2f, "play-50"},
        {0.3f, "play-40"}, {0.5f, "play-40"},  {0.75f, "play-30"}, {1.0f, "play-30"},
    };
    for (const auto& [fraction, font] : cases)
        EXPECT_EQ(bid_countdown_font(fraction), font) << fraction;
}

TEST(BidCountdown, SecondsFractionAndTheEndsOfTheClock) {
    // The arguments are the remaining and the total time in milliseconds, so 15'000 of 30'000 is
    // half the bar and 15 seconds.
    const auto half = bid_countdown(15'000, 30'000);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->seconds, "15");
    EXPECT_FLOAT_EQ(half->fraction, 0.5f);
    EXPECT_EQ(half->font, "play-40");
    EXPECT_EQ(bid_countdown(3'000, 30'000)->font, "play-60") << "f = 0.1 exactly";
    EXPECT_EQ(bid_countdown(11'500, 30'000)->seconds, "12") << "half a second rounds up";
    EXPECT_EQ(bid_countdown(0, 30'000)->seconds, "0");
    EXPECT_FALSE(bid_countdown(-1, 30'000)) << "past the deadline";
    EXPECT_FALSE(bid_countdown(500, 0)) << "a zero total draws no bar";
    EXPECT_FALSE(bid_countdown(500, -30'000)) << "nor a negative one";
    EXPECT_FLOAT_EQ(bid_countdown(90'000, 30'000)->fraction, 1.0f)
        << "a clock set back never overflows the bar";
}

TEST(BidCountdown, RemainingTimeSaturatesForAbsurdTimeouts) {
    const std::chrono::system_clock::time_point start{std::chrono::milliseconds{1'000'000}};
    // The deadline is start + 30 s. Ten seconds in, 20'000 ms are left; after 31 s the result is
    // -1'000, a negative value for which bid_countdown gives no countdown.
    EXPECT_EQ(bid_remaining_ms(start, 30s, start + 10s), 20'000);
    EXPECT_EQ(bid_remaining_ms(start, 30s, start + 31s), -1'000);
    // With now equal to start, the time left is the timeout itself. A start of 1000 s plus the
    // largest nanosecond count does not fit 64 bits when counted in nanoseconds, so a plain sum
    // could wrap to a negative time.
    EXPECT_EQ(bid_remaining_ms(start, std::chrono::nanoseconds::max(), start),
              std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds::max()).count());
}

TEST(BidWindowRect, CentredAtSixtyFiveByFiftyFivePercent) {
    // 65 % of 1000 is 650 and 55 % of 800 is 440; half of what remains on each axis gives the
    // corner, (1000 - 650) / 2 = 175 and (800 - 440) / 2 = 180.
    EXPECT_EQ(bid_window_rect(Point{1000, 800}), (Rect{175, 180, 650, 440}));
}

class BidWindowTest : public test::GuiTest {
  protected:
    // The textures are lent after the base fixture is up and returned before it goes down, so they
    // live wholly within its lifetime.
    void SetUp() override {
        GuiTest::SetUp();
        textures.emplace();
        state.game_id = Id{"game-1"};
    }
    void TearDown() override {
        textures.reset();
        GuiTest::TearDown();
    }

    std::optional<testing::LentTextures> textures;

    // Frames of the window until it has grown in, then one with the mouse pressed on the
    // amount's button; the amount clicked.
    std::int64_t click_amount(std::size_t index) {
        BidView view;
        // 5000 gold covers the whole list of amounts, so every index into kBidAmounts has a button
        // to click.
        view.gold = 5000;
        view.remaining_ms = 10'000;
        view.total_ms = 30'000;
        open_bid_window(backend());
        for (int i = 0; i < 90; ++i)
            frame([&] { render_bid_window(backend(), view, loader); });
        // Where the button lies: the row from (wx + 40, cy + 40), buttons and 20-px gaps.
        const Rect r = bid_window_rect(backend().screen_size);
        // Starts at the left edge of the first button and adds the measured width and gap of each
        // button before the wanted one. Index 4 skips 10, 20, 50 and 100 and ends at the left edge
        // of 200.
        float x = r.x + kBidButtonsLeft;
        for (std::size_t i = 0; i < index; ++i)
            x += backend()
                     .gui_render_entity(bid_button(0, kBidAmounts[i]), false, true, 0, 0, kBidButtonRow)
                     .advance +
                 kBidButtonGap;
        // The extra 20 px on both axes put the pointer inside the button instead of on its corner.
        test::move_mouse(x + 20.0f, r.y + r.height / 2.0f + kBidButtonsBelowCentre + 20.0f);
        frame([&] { render_bid_window(backend(), view, loader); });
        test::mouse_down();
        std::int64_t clicked = 0;
        frame([&] { clicked = render_bid_window(backend(), view, loader); });
        // raylib's input state outlives the test, so the button must not stay down for the next
        // one.
        test::mouse_up();
        return clicked;
    }

    PvpState state;
    // Lives across frames: render_bid_window fills it while the opponent has not bid and empties
    // it once enemy_placed is set.
    std::optional<Loader> loader;
};

TEST_F(BidWindowTest, AClickOnTheButtonSendsThatBid) {
    testing::AppHarness h;
    const std::int64_t amount = click_amount(4);
    EXPECT_EQ(amount, 200);
    // Rendering only reports the amount clicked; the packet and state.bid come from place_bid.
    EXPECT_TRUE(place_bid(*h.network, state, amount));
    EXPECT_EQ(state.bid, 200);
    const std::vector<Packet> sent = h.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Packet{packet::GamePlayerPlaceBid{GamePlayerBidMessage{Id{"game-1"}, 200}}}));
    EXPECT_TRUE(loader) << "the opponent has not bid: the waiting indicator";
}

TEST_F(BidWindowTest, ABidThatCouldNotBeSentLeavesTheButtons) {
    testing::AppHarness h;
    h.go_offline();
    EXPECT_FALSE(place_bid(*h.network, state, 50));
    EXPECT_EQ(state.bid, 0) << "no \"Bid done!\": the player may bid again";
    EXPECT_NE(log_text().find("Bid 50 not sent"), std::string::npos);
}

TEST_F(BidWindowTest, TheOpponentsBidDropsTheWaitingIndicator) {
    BidView view;
    view.gold = 100;
    open_bid_window(backend());
    frame([&] { render_bid_window(backend(), view, loader); });
    EXPECT_TRUE(loader);
    view.enemy_placed = true;
    frame([&] { render_bid_window(backend(), view, loader); });
    EXPECT_FALSE(loader);
}

}  // namespace
}  // namespace quillfen
