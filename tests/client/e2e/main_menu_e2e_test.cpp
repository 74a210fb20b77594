// The main menu end to end against the scripted test server (e2e_fixture): the menu's
// buttons pressed where its own layout puts them, the requests read from the server's record.
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "e2e/e2e_fixture.hpp"

namespace quillfen {
namespace {

using namespace e2e;

// The client keeps drawing while the test reads it, so a step first waits for its screen or server
// record with eventually or wait_list before the next input goes out. ASSERT stops the test where
// a later click would land on the wrong screen.
TEST(MainMenuE2e, MenuAppearsAndARandomSearchStartsOnceAndCancels) {
    Session s;
    ASSERT_SESSION(s);
    const Shot menu = s.client.shot();
    EXPECT_GT(menu.white(Rect{40, 10, 400, 28}), 50) << "the header: gold, rating and name";
    EXPECT_EQ(
        menu.count(Rect{900, 100, 400, 700}, [](int r, int g, int b) { return r > 90 || g > 90 || b > 90; }),
        0)
        << "the card wall lies under the dark veil";
    // Black sums to 0 and does not count, while a veiled pixel such as (3, 2, 2) sums to 7 and
    // does. With the bound of 90 per channel above, this pins the wall between hidden and
    // undimmed.
    EXPECT_GT(menu.count(Rect{900, 100, 400, 700}, [](int r, int g, int b) { return r + g + b > 6; }), 1000)
        << "the cards show through it";

    s.client.press(MainMenu{}, 0);
    ASSERT_TRUE(s.wait_list(PvpSelect{}));
    s.client.press(PvpSelect{}, 1);
    ASSERT_TRUE(eventually([&] { return s.server.count("GameRandomRequest") == 1; }, 10s))
        << s.server.records();
    ASSERT_TRUE(eventually([&] { return shows_searching(s.client.shot()); }, 10s));

    s.client.click(cancel_button());
    ASSERT_TRUE(eventually([&] { return s.server.count("GameCancelSearch") == 1; }, 10s))
        << s.server.records();
    EXPECT_TRUE(s.wait_list(MainMenu{}));
    // The wait above ended at the first moment the count was 1. Reading it again after the cancel
    // catches a second request sent in the meantime.
    EXPECT_EQ(s.server.count("GameRandomRequest"), 1u);
}

TEST(MainMenuE2e, AShortDeckRefusesTheMatchPickerWithAWarning) {
    Session s(R"({"rules": [{"on": "HandshakeRequest", "reply": [
        {"send": "HandshakeResponse"}, {"send": "ServerSettings"}, {"send": "OnUpdatePlayerProfile"},
        {"send": "InventoryOnUpdate", "deck_size": 31}]}]})");
    ASSERT_SESSION(s);
    s.client.press(MainMenu{}, 0);
    // The warning window: a light box at the centre over the dimmed menu.
    const auto warned = [&] {
        // Both conditions read the same shot, so they hold for one moment on screen and not for
        // two different frames.
        const Shot shot = s.client.shot();
        return !shows_list(shot, MainMenu{}) &&
               shot.count(Rect{kWindowWidth / 2.0f - 100, kWindowHeight / 2.0f - 10, 200, 20},
                          [](int r, int g, int b) { return r > 180 && g > 170 && b > 150; }) > 500;
    };
    ASSERT_TRUE(eventually(warned, 10s));
    s.client.key("Escape");
    EXPECT_TRUE(s.wait_list(MainMenu{})) << "back at the main menu, not at the picker";
    // Checked only once the menu is back, so a request recorded on the way through the warning
    // would show up here.
    for (const char* request : {"GameRequest", "GameRandomRequest"})
        EXPECT_EQ(s.server.count(request), 0u) << request;
}

TEST(MainMenuE2e, EveryBotPathSendsItsRequestWithTheChosenDifficulty) {
    Session s;
    ASSERT_SESSION(s);
    const std::pair<Rarity, const char*> levels[] = {{Rarity::Normal, "Normal"},
                                                     {Rarity::Rare, "Rare"},
                                                     {Rarity::Epic, "Epic"},
                                                     {Rarity::Legendary, "Legendary"}};
    for (const auto& [difficulty, name] : levels) {
        for (std::size_t deck = 0; deck < 2; ++deck) {
            // The argument is part of the text, so Rare with deck 0 gives "GameBotRequest(Rare)"
            // and with deck 1 "GameRandomBotRequest(Rare)". The eight texts differ, which lets the
            // wait below expect exactly 1 although the record keeps growing over the passes.
            const std::string request =
                std::string(deck == 0 ? "GameBotRequest(" : "GameRandomBotRequest(") + name + ")";
            SCOPED_TRACE(request);
            s.client.press(MainMenu{}, 0);
            ASSERT_TRUE(s.wait_list(PvpSelect{}));
            s.client.press(PvpSelect{}, 2);
            ASSERT_TRUE(s.wait_list(BotDifficultySelect{}));
            // The enumerator's value serves as the button index, so the order of the difficulty
            // buttons has to follow Rarity.
            s.client.press(BotDifficultySelect{}, static_cast<std::size_t>(difficulty));
            ASSERT_TRUE(s.wait_list(BotDeckTypeSelect{difficulty}));
            s.client.press(BotDeckTypeSelect{difficulty}, deck);
            ASSERT_TRUE(eventually([&] { return s.server.count(request) == 1; }, 10s)) << s.server.records();
            ASSERT_TRUE(eventually([&] { return shows_searching(s.client.shot()); }, 10s));
            s.client.click(cancel_button());
            // The next pass begins with a press on the main menu, so it must be showing again
            // first.
            ASSERT_TRUE(s.wait_list(MainMenu{}));
        }
    }
    // Four difficulties times two deck buttons, each search cancelled once.
    EXPECT_EQ(s.server.count("GameCancelSearch"), 8u) << s.server.records();
}

TEST(MainMenuE2e, LeadersButtonAsksOnceAndShowsTheServersRows) {
    Session s;
    ASSERT_SESSION(s);
    s.client.press(MainMenu{}, 3);
    ASSERT_TRUE(eventually([&] { return s.server.count("LeaderBoardRequest") == 1; }, 10s))
        << s.server.records();
    // The leaders window (600 x 800, centred): dark text in the top rows, for the three
    // rows the server sent, and none far below them.
    const Rect window{kWindowWidth / 2.0f - 300.0f, kWindowHeight / 2.0f - 400.0f, 600.0f, 800.0f};
    const auto dark = [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; };
    const auto light = [](int r, int g, int b) { return r > 200 && g > 190 && b > 170; };
    // Read until the opening animation has ended and the rows stand where they belong.
    const Rect inner{window.x + 30, window.y, window.width - 60, window.height};
    const Rect rows{inner.x, inner.y, inner.width, 260};
    // Starts 70 pixels under the end of the rows band (260 to 330) and stops 70 short of the
    // window's bottom (730 of 800), so neither the last row nor the lower edge adds dark pixels.
    const Rect below{inner.x, inner.y + 330, inner.width, 400};
    Shot shot;
    // The result is dropped on purpose: shot outlives the lambda, and after a timeout the checks
    // below run on the last one taken and name the condition that failed.
    eventually(
        [&] {
            shot = s.client.shot();
            return shot.count(window, light) > 600 * 800 / 2 && shot.count(rows, dark) > 300 &&
                   shot.count(below, dark) < 50;
        },
        20s);
    // Half the window's area, 240000 pixels. It comes first because without the light window the
    // dark counts would be measuring the menu behind it.
    ASSERT_GT(shot.count(window, light), 600 * 800 / 2);
    EXPECT_GT(shot.count(rows, dark), 300) << "the rows";
    EXPECT_LT(shot.count(below, dark), 50) << "only three rows";
    EXPECT_EQ(s.server.count("LeaderBoardRequest"), 1u);
}

TEST(MainMenuE2e, QuitEndsTheProcessWithStatusZero) {
    Session s;
    ASSERT_SESSION(s);
    s.client.press(MainMenu{}, 6);
    // An empty optional, a client still running after 30 seconds, is unequal to 0 too, so a hang
    // fails here just as a nonzero status does.
    EXPECT_EQ(s.client.wait_exit(30s), std::optional<int>{0}) << s.client.log();
    // The connection's threads were stopped and joined before the process ran its exit.
    EXPECT_NE(s.client.log().find("INFO  client::network] Connection stopped"), std::string::npos)
        << s.client.log();
}

}  // namespace
}  // namespace quillfen
