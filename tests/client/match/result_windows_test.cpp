// The result windows: the outcome from one field, the reward row, and leaving the final
// window by a button or by Escape.
#include "match/result_windows.hpp"

#include <gtest/gtest.h>

#include "input_injection.hpp"
#include "match/chat_window.hpp"
#include "match/match_fixture.hpp"
#include "match/match_messages.hpp"
#include "match/pvp_state.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

// Checks how a finished match is told to the player, from plain values up to live windows. One
// outcome is derived from the result and the local id, and both the notice and the final window's
// look are read from it. The window tests open a window once and then render it each frame: the
// final window hands back the state to go to, the round window whether it was closed. Input is
// injected between frames, so a key or click takes effect in the frame that follows it.
constexpr int kKeyEscape = 256;

// A profile with nothing but its id set, which is enough to name a winner.
PlayerPublicProfile player(const char* id) {
    PlayerPublicProfile p;
    p.id = Id{id};
    return p;
}

TEST(MatchOutcome, TheNoticeAndTheWindowReadTheSameResult) {
    struct Case {
        std::optional<GameResult> result;
        std::optional<Id> local;
        MatchOutcome outcome;
        const char* notice;
        ServerMessageType kind;
        const char* title;
        const char* sound;
    };
    // Two rows are less obvious: a finish without a result counts as a draw, and a winner counts
    // as a loss when the local id is unknown, even if the ids would have matched.
    const Case cases[] = {
        {game_result::Draw{}, Id{"me"}, MatchOutcome::Draw, "Draw!", ServerMessageType::Info, "Draw",
         "gui_fail"},
        {std::nullopt, Id{"me"}, MatchOutcome::Draw, "Draw!", ServerMessageType::Info, "Draw", "gui_fail"},
        {game_result::Winner{Id{"me"}, 2, 1}, Id{"me"}, MatchOutcome::Won, "YOU WON !",
         ServerMessageType::Info, "You won!", "gui_win"},
        {game_result::Winner{Id{"it"}, 2, 1}, Id{"me"}, MatchOutcome::Lost, "You lost ;(",
         ServerMessageType::Danger, "You lost ;(", "gui_fail"},
        {game_result::Winner{Id{"me"}, 2, 1}, std::nullopt, MatchOutcome::Lost, "You lost ;(",
         ServerMessageType::Danger, "You lost ;(", "gui_fail"},
    };
    for (const Case& c : cases) {
        const MatchOutcome outcome = match_outcome(c.result, c.local);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(outcome_notice(outcome).text, c.notice);
        EXPECT_EQ(outcome_notice(outcome).kind, c.kind);
        EXPECT_EQ(outcome_look(outcome).title, c.title);
        EXPECT_EQ(outcome_look(outcome).sound, c.sound);
    }
    EXPECT_EQ(outcome_look(MatchOutcome::Draw).color.r, palette::kOutline.r);
}

// A finish whose winner profile and result disagree: the notice and the final window
// still tell the player the same thing.
TEST(MatchOutcome, ANoticeAndAFinalWindowThatCannotDisagree) {
    testing::MatchFixture f;
    f.state.game_id = Id{"g"};
    GameFinishedMessage m;
    // The profile names "you" while the result names the local player. The result must decide in
    // both places, so the notice and the window each report a win.
    m.winner = player("you");
    m.result = game_result::Winner{testing::kMe, 2, 0};
    apply_match_packet(f.state, packet::GameFinished{m}, f.frame);
    auto notices = f.client.app->notices.lock();
    ASSERT_EQ(notices->size(), 1u);
    EXPECT_EQ(notices->front().text, "YOU WON !");
    EXPECT_EQ(final_view(f.state).outcome, MatchOutcome::Won);
}

TEST(RatingChange, SignedTexts) {
    EXPECT_EQ(rating_change_text(12), "+12");
    EXPECT_EQ(rating_change_text(-7), "-7");
    // The smallest value has no positive counterpart in 64 bits, so a text built by negating the
    // number and adding a sign would overflow.
    EXPECT_EQ(rating_change_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

class ResultWindowsTest : public test::GuiTest {
  protected:
    // The lookup handed to reward_row: an item it does not know gives nothing and gets no tile. It
    // is static so that it can be passed as a plain function.
    static std::optional<RenderCraftItem> known(const std::string& id) {
        if (id != "cog")
            return std::nullopt;
        return RenderCraftItem{CraftItem{"cog", Tier{1}, std::nullopt}, 1};
    }
    static std::vector<CraftItemStack> items() {
        return {CraftItemStack{CraftItem{"cog", Tier{1}, std::nullopt}, 3},
                CraftItemStack{CraftItem{"unlisted", Tier{1}, std::nullopt}, 1}};
    }
};

TEST_F(ResultWindowsTest, TheRewardRowShowsWhatWasWon) {
    const RlBackend& b = backend();
    const RewardRow rating_only = reward_row(b, 0, 0, std::nullopt, 12, known);
    ASSERT_EQ(rating_only.entities.size(), 4u) << "medal, spacer, +12, spacer";
    EXPECT_EQ(std::get<GuiText>(rating_only.entities[2].value).text, "+12");
    EXPECT_EQ(std::get<GuiText>(rating_only.entities[2].value).color.g, palette::kPositive.g);
    // The estimate is the width of the text plus a fixed 108 for the medal and the spacers, so it
    // follows the font.
    EXPECT_FLOAT_EQ(rating_only.estimate, b.get_text_size("+12", "play-60").x + 108.0f);

    // The rating change of 0 matters as well: it adds no medal row, so the row is wholly empty.
    EXPECT_TRUE(reward_row(b, 0, 50, std::nullopt, 0, known).entities.empty())
        << "gold is shown only together with the items";
    EXPECT_EQ(std::get<GuiText>(reward_row(b, 0, 0, std::nullopt, -7, known).entities[2].value).color.r,
              palette::kDanger.r);

    const RewardRow all = reward_row(b, 0, 50, items(), 3, known);
    // Four entities for the coins, four for the medal, then the tile and its spacer make 10, which
    // puts the tile at index 8.
    ASSERT_EQ(all.entities.size(), 10u)
        << "coin row, medal row, one tile and its spacer: the unlisted item is left out";
    const auto& tile = std::get<GuiEntity::Tile>(all.entities[8].value);
    EXPECT_EQ(tile.count, 3u);
    // The fixed parts are 96 for the coins, 108 for the medal and 104 for the tile. The item left
    // out must not add to the width either.
    EXPECT_FLOAT_EQ(all.estimate, b.get_text_size("50", "play-60").x + 96.0f +
                                      b.get_text_size("+3", "play-60").x + 108.0f + 104.0f);
}

TEST_F(ResultWindowsTest, EscapeInTheFinalWindowLeavesForTheMainMenu) {
    RlBackend& b = backend();
    open_final_window(b, MatchOutcome::Won);
    EXPECT_EQ(b.gui_layer, 1u) << "modal";
    FinalView view;
    std::optional<AppState> target;
    // A frame without input first, to show that the window does not leave by itself and that the
    // Escape below is the cause.
    frame([&] { target = render_final_window(b, view, known); });
    EXPECT_FALSE(target);
    test::key_down(kKeyEscape);
    frame([&] { target = render_final_window(b, view, known); });
    test::key_up(kKeyEscape);
    ASSERT_TRUE(target);
    EXPECT_TRUE(is_state<app_state::MainMenu>(*target));
}

TEST_F(ResultWindowsTest, TheRetryButtonLeadsToThePicker) {
    RlBackend& b = backend();
    // The last round's window was still up when the match finished; it is no longer drawn.
    open_round_window(b);
    for (int i = 0; i < 3; ++i)
        frame([&] { render_round_window(b, {}, Id{"me"}, Id{"them"}); });
    open_final_window(b, MatchOutcome::Lost);
    FinalView view;
    std::optional<AppState> target;
    // Gives the window time to finish opening, so the rectangle read below is the one the click is
    // tested against.
    for (int i = 0; i < 90; ++i)
        frame([&] { target = render_final_window(b, view, known); });
    ASSERT_FALSE(target);
    // The first button of the centred row.
    float width = 0.0f;
    // Adds up the widths of the buttons as the backend measures them with their translated labels,
    // so the click still lands when a text changes.
    for (std::size_t i = 0; i < kFinalButtons.size(); ++i) {
        width += b.gui_render_entity(RlBackend::gui_big_button(1, b.trans(kFinalButtons[i].label_key)), false,
                                     true, 0, 0, kFinalButtonRow)
                     .advance;
    }
    // Two gaps fit a row of three buttons; this factor has to change with the number of entries in
    // kFinalButtons.
    width += 2 * kFinalButtonGap;
    const Rect r = b.windows.at(std::string{kDoneWindow}).rect;
    // The row is centred, so it starts half its width left of the window's middle. With x 100, a
    // width of 800 and a row of 600, the mouse goes to 100 + 400 - 300 + 10 = 210, just inside the
    // first button.
    test::move_mouse(r.x + r.width / 2 - width / 2 + 10, r.y + kFinalButtonsTop + 20);
    frame([&] { target = render_final_window(b, view, known); });
    test::mouse_down();
    frame([&] { target = render_final_window(b, view, known); });
    test::mouse_up();
    ASSERT_TRUE(target);
    EXPECT_TRUE(is_state<app_state::PvpSelect>(*target));

    open_chat_window(b, 0);
    open_round_window(b);
    // The final window is still open here beside the chat and the round window. One call has to
    // remove them all and bring the layer back to 0, or the next screen would stay behind a modal
    // layer.
    close_match_windows(b);
    EXPECT_TRUE(b.windows.empty());
    EXPECT_EQ(b.gui_layer, 0u);
}

TEST_F(ResultWindowsTest, TheRoundWindowClosesOnEscape) {
    RlBackend& b = backend();
    open_round_window(b);
    bool closed = false;
    frame([&] { closed = render_round_window(b, {}, Id{"me"}, Id{"them"}); });
    EXPECT_FALSE(closed);
    test::key_down(kKeyEscape);
    frame([&] { closed = render_round_window(b, {}, Id{"me"}, Id{"them"}); });
    test::key_up(kKeyEscape);
    EXPECT_TRUE(closed);
    // Unlike the final window, which is left by changing the state, this one takes itself down
    // while rendering, and its modal layer must go with it.
    EXPECT_FALSE(b.gui_has_window(std::string{kRoundWindow}));
    EXPECT_EQ(b.gui_layer, 0u);
}

}  // namespace
}  // namespace quillfen
