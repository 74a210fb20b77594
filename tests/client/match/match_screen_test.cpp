// The match screen: the turn timer's fraction, nothing drawn before loading and a match
// id, and a bid phase whose profiles are missing drawn with placeholders and records.
#include "match/match_screen.hpp"
#include "toolkit/palette.hpp"  // colours by role

#include <gtest/gtest.h>

#include "cards/card_draw.hpp"
#include "core/app/effect_sprite.hpp"
#include "core/app/notice.hpp"
#include "core/scene_inboxes.hpp"
#include "input_injection.hpp"
#include "lib/utc_clock.hpp"
#include "match/board_layout.hpp"
#include "match/chat_window.hpp"
#include "match/match_input.hpp"
#include "match/match_windows.hpp"
#include "match/pvp_scene.hpp"
#include "network/client_services.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

// Drives the match scene without a server: tests write straight into the locked scene state and
// the app state, run frames, then look at the windows the backend holds, the pixels drawn or the
// log. In MatchScreenTest draw() just renders, while scene_frame() updates first, so a test that
// needs the inbox drained or a chat line sent has to use the latter. Guards on the state are let
// go before the next frame, which works on the same state. The turn timer and the side panel's
// rows are plain functions, checked by value.
TEST(TurnFraction, ClampedAndSkippedWithoutALength) {
    struct Case {
        std::int64_t now, started, end;
        std::optional<float> fraction;
    };
    // The fraction is the time left over the whole length: at 16000 the turn from 1000 to 31000
    // has 15000 of 30000 left, so 0.5. The end itself still gives 0.0, one millisecond later gives
    // no value. In the last row the length does not fit a signed 64-bit integer, so a plain end -
    // started would overflow.
    const Case cases[] = {
        {1000, 1000, 31000, 1.0f},
        {16000, 1000, 31000, 0.5f},
        {31000, 1000, 31000, 0.0f},
        {31001, 1000, 31000, std::nullopt},
        {0, 1000, 31000, 1.0f},             // a clock behind the turn's start: a full bar
        {5000, 1000, 1000, std::nullopt},   // no length
        {5000, 31000, 1000, std::nullopt},  // ends before it starts
        {0, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 0.5f},
    };
    for (const Case& c : cases) {
        const std::optional<float> f = turn_fraction(c.now, c.started, c.end);
        // Asserted, because a value where none is expected would make the comparison below read an
        // empty optional.
        ASSERT_EQ(f.has_value(), c.fraction.has_value()) << c.now << " " << c.started << " " << c.end;
        if (f) {
            EXPECT_NEAR(*f, *c.fraction, 1e-6f) << c.now << " " << c.started << " " << c.end;
        }
    }
}

// Members are built from top to bottom: scene comes out of client's services, so it must stay
// below client. The lent textures stand first and so outlive both. This class's draw() hides the
// one of test::WindowTest that returns pixels, which is why some tests call that one by its full
// name.
class MatchScreenTest : public test::GuiTest {
  protected:
    // Adds to the stages already loaded instead of replacing them, so a test can call it again
    // with just the stage it held back.
    void load(std::initializer_list<std::uint8_t> stages) {
        client.app->alter_state([&](GlobalState& s) {
            for (const std::uint8_t stage : stages)
                s.loaded_stages.insert(stage);
        });
    }
    void draw() {
        frame([&] { render_match_screen(*scene); });
    }
    bool bid_window_open() { return backend().gui_has_window(std::string{kBidWindow}); }
    // One frame of the scene as the frame loop runs it: update, then render.
    void scene_frame() {
        frame([&] {
            scene->update(make_scene_frame(*client.app, 1.0f / 120.0f));
            render_match_screen(*scene);
        });
    }

    testing::LentTextures textures;
    testing::ClientServices client;
    std::shared_ptr<PvpScene> scene = client.services->get<PvpScene>();
};

TEST_F(MatchScreenTest, NothingIsDrawnBeforeLoadingAndAMatchId) {
    load({kStageConnected, kStageInitResponse, kStageAssetsLoaded});
    // The id is there while one stage is missing, so the stage alone keeps the window shut; the
    // second part turns this round.
    scene->state.lock()->game_id = Id{"g"};
    draw();
    EXPECT_FALSE(bid_window_open()) << "three loading stages";
    load({kStageServerSettings});
    scene->state.lock()->game_id.reset();
    draw();
    EXPECT_FALSE(bid_window_open()) << "no match id";
    scene->state.lock()->game_id = Id{"g"};
    // Both conditions hold now. Without this step the two checks above would also pass for a
    // screen that never opens the window.
    draw();
    EXPECT_TRUE(bid_window_open());
}

// Compares the hit test with the picture, point by point: a point on the slightly smaller card
// must be inked, a point off the slightly larger one must be blank. The thin band between the two
// is left unchecked, so smoothed or rounded edge pixels cannot fail the test.
TEST_F(MatchScreenTest, AFannedCardIsHitExactlyWhereItIsDrawn) {
    // Both fans of five at the test window's size, the outer cards turned the most.
    const Point screen{static_cast<float>(test::kWidth), static_cast<float>(test::kHeight)};
    for (const bool enemy : {false, true}) {
        for (std::size_t i = 0; i < 5; ++i) {
            const Way slot = hand_slot(5, i, enemy, screen);
            Card face;
            face.id = "fire_imp";
            RenderCard card{Id{"c"}, face};
            card.pos = Point{slot.x, slot.y};
            // The hit test has to follow the rotation: a quarter turn swaps the card's long and
            // short sides, so a test against the unturned rectangle would fail here.
            card.rotation = slot.rotation + (i == 0 ? 90.0f : 0.0f);  // and one on its side
            card.scale = 0.6f;
            // The local hand shows faces, the opponent's backs; the face is composed outside
            // the test's target.
            frame([&] { render_card(backend(), card); });
            const test::Pixels drawn = test::WindowTest::draw([&] {
                if (enemy)
                    render_card_back(backend(), card.pos, card.scale, card.rotation);
                else
                    render_card(backend(), card);
            });
            // Scaled about the same position as the drawn card: 0.6 becomes 0.582 here and 0.618
            // for the outer one.
            RenderCard inner = card;
            inner.scale *= 0.97f;
            RenderCard outer = card;
            outer.scale *= 1.03f;
            int hits = 0;
            for (int y = 0; y < test::kHeight; y += 5) {
                for (int x = 0; x < test::kWidth; x += 5) {
                    const Point mouse{static_cast<float>(x), static_cast<float>(y)};
                    // Ink means any alpha at all, so this relies on the target being transparent
                    // where nothing was drawn.
                    const bool inked = drawn.at(x, y).a > 0;
                    if (mouse_on_card(inner, mouse)) {
                        ++hits;
                        EXPECT_TRUE(inked) << x << "," << y << " slot " << i << (enemy ? " above" : " below");
                    }
                    if (!mouse_on_card(outer, mouse)) {
                        EXPECT_FALSE(inked)
                            << x << "," << y << " slot " << i << (enemy ? " above" : " below");
                    }
                }
            }
            // Keeps the loop from passing on a card that lies outside the picture. On a grid of 5
            // pixels, 100 hits stand for about 2500 square pixels of card.
            EXPECT_GT(hits, 100) << "the card lies in the window";
        }
    }
}

TEST_F(MatchScreenTest, MissingProfilesAreRecordsAndPlaceholdersNeverAnExit) {
    load({kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings});
    scene->state.lock()->game_id = Id{"g"};
    // Several frames, because a record written on each of them would show up only from the second
    // one on.
    for (int i = 0; i < 3; ++i)
        draw();
    EXPECT_TRUE(bid_window_open()) << "the bid phase goes on";
    const std::string log = log_text();
    EXPECT_NE(log.find("Unable to get player profile"), std::string::npos);
    EXPECT_NE(log.find("Enemy profile not set"), std::string::npos);
    // The first and the last match are the same place, so there is one. Two failed searches would
    // be equal too, which is why the check above has to come first.
    EXPECT_EQ(log.find("Enemy profile not set"), log.rfind("Enemy profile not set")) << "one record a match";
}

TEST(SidePanelRows, TheButtonsStayInsideTheWindowAtEveryHeight) {
    // The first five values step by 96, which leaves 16 between boxes 80 high.
    EXPECT_EQ(side_panel_rows(1200), (SidePanelRows{616, 712, 808, 904, 1000, 1056}))
        << "as laid out where it fits";
    // The odd step visits both even and odd heights, 326 of them from 120 to 2395, so rounding in
    // the layout is covered as well.
    for (int h = 120; h <= 2400; h += 7) {
        SCOPED_TRACE(h);
        const float height = static_cast<float>(h);
        const SidePanelRows rows = side_panel_rows(height);
        // Checked from the bottom up: surrender ends inside the window, pass ends above surrender,
        // and pass does not start above the top edge. The boxes may overlap at small heights, the
        // buttons may not.
        EXPECT_LE(rows.surrender + kSidePanelButtonRow, height);
        EXPECT_LE(rows.pass + kSidePanelButtonRow, rows.surrender);
        EXPECT_GE(rows.pass, 0.0f);
        // From the default window's height up the boxes keep apart and clear of the buttons.
        if (h >= 880) {
            // 80 is the height of a box. The first height that gets here is 883, which is 120 +
            // 109 * 7.
            EXPECT_LE(rows.score + 80, rows.numbers);
            EXPECT_LE(rows.numbers + 80, rows.bank);
            EXPECT_LE(rows.bank + 80, rows.round);
            EXPECT_LE(rows.round + 80, rows.pass);
        }
    }
}

// A loaded client in the match scene, in a match between "me" and "you" in that phase.
void enter_match(App& app, PvpScene& scene, GamePhase phase) {
    app.alter_state([](GlobalState& s) {
        s.loaded_stages = {kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings};
        s.player_id = "me";
        s.app_state = app_state::Pvp{};
    });
    auto state = scene.state.lock();
    // Named so that a later match under another id can be told from this one.
    state->game_id = Id{"old"};
    state->phase = phase;
    state->table.player.id = Id{"me"};
    state->table.enemy.id = Id{"you"};
}

// A match that "me" has already won, written into the state without any packet, with the round
// ability still showing. Both windows are therefore due on the first frame, which the tests below
// start from.
class FinishedMatchTest : public MatchScreenTest {
  protected:
    void SetUp() override {
        // The base has to set up first, since the fixture's state is filled on top of it.
        MatchScreenTest::SetUp();
        enter_match(*client.app, *scene, GamePhase::GameFinished);
        auto state = scene->state.lock();
        state->result = GameResult{game_result::Winner{Id{"me"}, 2, 0}};
        state->round_ability = RoundAbility{};
        state->show_round_ability = true;
        state->rating_change = 9;
    }
    bool has(std::string_view id) { return backend().gui_has_window(std::string{id}); }
};

TEST_F(FinishedMatchTest, TheFinalWindowLiesAboveTheRoundAbilitysWindow) {
    draw();
    // Asserted, as at() below throws for a window that is not there.
    ASSERT_TRUE(has(kDoneWindow) && has(kRoundAbilityWindow));
    // Both held still where they overlap, so two pictures can be compared.
    for (const char* id : {kDoneWindow.data(), kRoundAbilityWindow.data()}) {
        AnimatedWindow& w = backend().windows.at(id);
        // An opening animation still running would make the two pictures differ for a reason other
        // than the order of the windows.
        w.animation = Animation{};
        w.scale = 1.0f;
    }
    backend().windows.at(std::string{kRoundAbilityWindow}).rect.y = 200;
    // A copy, taken while the window exists, because the second picture is drawn without it and
    // the area is still needed for the comparison.
    const Rect ability = backend().windows.at(std::string{kRoundAbilityWindow}).rect;
    const test::Pixels both = test::WindowTest::draw([&] { render_match_screen(*scene); });
    // With the flag off the same frame lacks the ability's window. If that window lay on top, or
    // showed through, its area would change between the pictures.
    scene->state.lock()->show_round_ability = false;
    const test::Pixels final_only = test::WindowTest::draw([&] { render_match_screen(*scene); });
    int differ = 0;
    int seen = 0;
    for (int y = static_cast<int>(ability.y); y < static_cast<int>(ability.y + ability.height); ++y) {
        for (int x = static_cast<int>(ability.x);
             x < std::min<int>(test::kWidth, static_cast<int>(ability.x + ability.width)); ++x) {
            const Color a = both.at(x, y);
            const Color b = final_only.at(x, y);
            ++seen;
            // Sums the differences of the three channels and forgives up to 6: 2 + 2 + 2 passes, 3
            // + 2 + 2 counts as a differing pixel.
            differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6 ? 1 : 0;
        }
    }
    EXPECT_GT(seen, 1000);
    EXPECT_EQ(differ, 0) << "the round ability's window shows through the final window";
}

TEST_F(FinishedMatchTest, LeavingTheFinalWindowEndsTheMatchSoTheNextOneShowsItsBid) {
    scene_frame();
    ASSERT_TRUE(has(kDoneWindow));
    // Held down for exactly one frame and released before the next, so the key cannot act again on
    // a later screen.
    test::key_down(KEY_ESCAPE);
    scene_frame();
    test::key_up(KEY_ESCAPE);
    EXPECT_TRUE(is_state<app_state::MainMenu>(client.app->get_state().app_state));
    {
        auto state = scene->state.lock();
        // The id and the phase must both be reset. With the finished phase left behind, the next
        // match would begin on the old final window.
        EXPECT_FALSE(state->game_id);
        EXPECT_EQ(state->phase, GamePhase::GameBidPhase);
    }
    // The next search's match: the state says Pvp a frame before its GameFound is drained.
    client.app->alter_state([](GlobalState& s) { s.app_state = app_state::Pvp{}; });
    scene_frame();
    EXPECT_FALSE(has(kDoneWindow)) << "the old final window came back";
    EXPECT_FALSE(has(kBidWindow));
    GameFoundMessage found;
    found.id = Id{"new"};
    found.bid_timeout = 30;
    // The update drains this inbox and the render of the same frame already sees the new id, so
    // one scene_frame() is enough for the bid window.
    client.services->get<MatchInbox>()->queue.lock()->push_back(packet::GameFound{found});
    scene_frame();
    EXPECT_TRUE(has(kBidWindow));
    EXPECT_FALSE(has(kDoneWindow));
    EXPECT_EQ(scene->state.lock()->game_id, Id{"new"});
}

// A bundle that holds none of the pictures the match names: the whole frame, effects and
// final window included, is drawn with placeholders, each name recorded once.
// Typed and sent with Enter while there is no connection: the line is back in the input
// for another try, with a notice, and not in the chat.
TEST_F(MatchScreenTest, AChatLineThatCannotBeSentStaysInTheInputWithANotice) {
    enter_match(*client.app, *scene, GamePhase::GameInProgress);
    scene_frame();
    // The first frame created the window. The reference is used again after another frame, so its
    // entry must stay in place until then.
    AnimatedWindow& chat = backend().windows.at(std::string{kChatWindow});
    chat.minimized = false;
    chat.rect.x = 50;  // on this small screen
    scene_frame();
    const Rect r = chat.rect;
    // Inside the text input at the bottom of the window. The click gives it the focus, and the
    // text typed afterwards needs that focus to arrive there.
    test::move_mouse(r.x + 40, r.y + r.height - 32);
    test::mouse_down();
    scene_frame();
    test::mouse_up();
    test::type_text(U"gg wp");
    scene_frame();
    test::key_down(KEY_ENTER);
    scene_frame();  // the drawing takes the line
    test::key_up(KEY_ENTER);
    scene_frame();  // the update fails to send it
    EXPECT_EQ(backend().text_inputs.at(std::string{kChatInput}).text, "gg wp");
    EXPECT_TRUE(scene->state.lock()->chat.empty());
    const auto notices = client.app->notices.lock();
    // Asserted, since front() on an empty list is undefined.
    ASSERT_EQ(notices->size(), 1u);
    EXPECT_EQ(notices->front().kind, ServerMessageType::Danger);
    EXPECT_EQ(notices->front().text, kNotSentNotice);
}

// Has no LentTextures member, unlike MatchScreenTest, so the pictures a match asks for are
// missing. It defines no draw() of its own either, and the inherited one that returns pixels is
// called directly.
class MatchWithoutTexturesTest : public test::GuiTest {
  protected:
    testing::ClientServices client;
    std::shared_ptr<PvpScene> scene = client.services->get<PvpScene>();
};

TEST_F(MatchWithoutTexturesTest, EveryMissingPictureIsAPlaceholderRecordedOnce) {
    // Names reported before this point would not be recorded again, and the log would lack them.
    backend().missing_reported.clear();
    enter_match(*client.app, *scene, GamePhase::GameInProgress);
    {
        auto state = scene->state.lock();
        state->current_move.pid = Id{"me"};
        state->current_move.started_ms = utc_millis();
        // Ten minutes, so the turn cannot run out while the frames are drawn.
        state->current_move.move_end = state->current_move.started_ms + 600'000;
        state->round_ability = RoundAbility{};
        RenderCard back{Id{"e1"}, Card::placeholder()};
        back.pos = Point{400, 60};
        back.scale = 0.3f;
        state->table.enemy.hand.cards.push_back(back);
    }
    scene->coins.lock()->push_back(CoinSprite{Animation{}, Point{500, 300}, false});
    EffectSprite fireball;
    fireball.texture = "fireball";
    fireball.size = Point{64, 64};
    fireball.pos = Point{600, 100};
    client.app->effects.lock()->push_back(fireball);

    test::Pixels drawn;
    for (int i = 0; i < 3; ++i)
        drawn = draw([&] { client.app->render(); });
    // The own deck's back in the bottom-right corner is the plain panel.
    const float s = test::kWidth / 7680.0f;
    // The sample point is a 32 pixel margin plus a part that scales with the width. For a width of
    // 960, s would be 0.125, giving 48 pixels from the right edge and 56.5 from the bottom.
    const Color deck = drawn.at(static_cast<int>(test::kWidth - 32 - 128 * s),
                                static_cast<int>(test::kHeight - 32 - 196 * s));
    EXPECT_EQ(
        (std::array<int, 3>{deck.r, deck.g, deck.b}),
        (std::array<int, 3>{palette::kPlaceholder.r, palette::kPlaceholder.g, palette::kPlaceholder.b}));
    {
        auto state = scene->state.lock();
        state->phase = GamePhase::GameFinished;
        state->rating_change = 5;
        // Present but empty: the final window shows gold only when there is a list of items, even
        // one with nothing in it.
        state->won_items = std::vector<CraftItemStack>{};
        state->gold_won = 10;
    }
    for (int i = 0; i < 3; ++i)
        draw([&] { client.app->render(); });
    const std::string log = log_text();
    for (const char* name : {"bg_wood_dark", "card_back", "border", "coin", "fireball", "medal"}) {
        const std::string record = std::string("Texture ") + name + " not found";
        const auto first = log.find(record);
        EXPECT_NE(first, std::string::npos) << name << "\n" << log;
        // For a missing name first is npos, and npos + 1 wraps to 0. The search then finds
        // nothing, so only the check above fails.
        EXPECT_EQ(log.find(record, first + 1), std::string::npos) << name << ": once";
    }
}

}  // namespace
}  // namespace quillfen
