// The match end to end (e2e_fixture): the scripted test server pushes a whole match to a
// logged-in client at debug level; the client's log shows the match applied, a malformed
// mutation frame skipped and the frame after it applied. Then a whole match played with
// real X input: the bid clicked, a card dragged onto the table, another double-clicked,
// the chat, Space to pass, both rounds' results, the final window left with Escape, and
// a second match that starts clean and is surrendered with the side panel's button. Each stage leaves a
// screenshot in artefacts/match_e2e/ of the test's working directory.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_fixture.hpp"
#include "match/bid_window.hpp"
#include "match/board_layout.hpp"
#include "match/match_screen.hpp"
#include "messages/packet.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using namespace e2e;

// Once the menu is up (the second ping: the first comes with the login), the match is
// pushed without waiting for the player; the frame after the malformed one sets bank 77.
constexpr const char* kPushedMatch = R"({"steps": [
    {"expect": "Ping", "timeout_ms": 60000}, {"expect": "Ping", "timeout_ms": 60000},
    {"sleep_ms": 500},
    {"match": {"wait_for_client": false, "delay_ms": 300, "bad_frame": true, "rounds": 1}},
    {"serve_ms": 0}]})";

struct MatchSession {
    MatchSession()
        : server(dir, kPushedMatch), client(dir, display, server.address(), {{"LOG_LEVEL", "debug"}}) {}

    bool logged(const std::string& text, std::chrono::milliseconds limit = 60s) {
        return eventually([&] { return client.log().find(text) != std::string::npos; }, limit);
    }

    ScratchDir dir;
    PrivateDisplay display;
    TestServer server;
    Client client;
};

TEST(MatchE2e, APushedMatchIsAppliedAndAMalformedFrameIsSurvived) {
    MatchSession s;
    ASSERT_FALSE(s.display.name().empty()) << "no Xvfb";
    ASSERT_FALSE(s.server.address().empty()) << "no test server";
    ASSERT_TRUE(s.client.has_window()) << s.client.log();
    ASSERT_TRUE(s.logged("client::scene::pvp] Match match1 found")) << s.client.log() << s.server.records();
    EXPECT_TRUE(s.logged("Match match1 started against rival")) << s.client.log();
    EXPECT_TRUE(s.logged("Round 1 dealt: 5 cards in hand, 8 in the deck")) << s.client.log();
    // The player's card revealed, changed and a card drawn: bank 45.
    EXPECT_TRUE(s.logged("Applied 4 mutations, bank 45")) << s.client.log();
    // The malformed frame is skipped; the one right after it still applies.
    EXPECT_TRUE(s.logged("Applied 1 mutations, bank 77")) << s.client.log();
    // And the match goes on to its end.
    EXPECT_TRUE(s.logged("Applied 4 mutations, bank 60")) << s.client.log();
    EXPECT_TRUE(s.logged("Match finished, rating change 15, 30 gold")) << s.client.log();
    EXPECT_FALSE(s.client.wait_exit(1s)) << "the client still runs";
}

// Two matches, each found after a real random search from the menu; every answer of the
// script waits for the client's own packet, and the pauses leave time to look.
constexpr const char* kPlayedMatches = R"({"steps": [
    {"expect": "GameRandomRequest", "timeout_ms": 120000},
    {"match": {"id": "match1", "delay_ms": 1500}},
    {"expect": "GameRandomRequest", "timeout_ms": 120000},
    {"match": {"id": "match2", "delay_ms": 1500, "rounds": 1}},
    {"serve_ms": 0}]})";

constexpr Point kScreen{kWindowWidth, kWindowHeight};
// The collapsed chat's tab: it starts at x = W - 100, its title bar from y = 60 to 100.
constexpr float kChatLeft = kWindowWidth - 100.0f;
constexpr float kChatTabMiddle = 80.0f;

// The record line of a packet the client sent: decoded from the bytes received, so equal
// only for the very bytes the packet encodes to.
std::string record_of(const Packet& p) {
    return wire::to_text(p);
}

bool body_colour(int r, int g, int b) {
    return r >= 185 && r <= 246 && g >= 178 && g <= 240 && b >= 160 && b <= 222 && r >= g && g >= b;
}
bool dark_ink(int r, int g, int b) {
    return r < 90 && g < 90 && b < 90;
}

// The middle of a hand card of a five-card hand whose slot lies left of the hero and
// nearest the screen's middle: the card the mouse finds there is one of the hand's.
Point hand_card() {
    Point best{0, 0};
    for (std::size_t i = 0; i < 5; ++i) {
        const Way slot = hand_slot(5, i, false, kScreen);
        if (slot.x < 900.0f && std::abs(slot.x - 640.0f) < std::abs(best.x - 640.0f))
            best = Point{slot.x, slot.y};
    }
    return best;
}

// The bid window's body fills the middle of the screen.
bool shows_bid_window(const Shot& shot) {
    const Rect r = bid_window_rect(kScreen);
    return shot.count(Rect{r.x + 20, r.y + 20, r.width - 40, 60}, body_colour) > (r.width - 40) * 60 * 3 / 4;
}

struct PlayedMatch {
    PlayedMatch()
        : server(dir, kPlayedMatches), client(dir, display, server.address(), {{"LOG_LEVEL", "debug"}}) {}

    bool logged(const std::string& text, std::chrono::milliseconds limit = 60s) {
        return eventually([&] { return client.log().find(text) != std::string::npos; }, limit);
    }
    std::size_t records_with(const std::string& text) const {
        const std::string records = server.records();
        std::size_t n = 0;
        for (auto at = records.find(text); at != std::string::npos; at = records.find(text, at + 1))
            ++n;
        return n;
    }
    bool sent(const Packet& p, std::size_t times = 1, std::chrono::milliseconds limit = 30s) {
        return eventually([&] { return server.count(record_of(p)) >= times; }, limit);
    }
    // The hand card played as one of h1..h5 (round 1) or k1..k5 (round 2).
    std::optional<std::string> played_card(const char* match, const char* prefix) const {
        for (int n = 1; n <= 5; ++n) {
            const std::string id = prefix + std::to_string(n);
            if (server.count(record_of(packet::GamePlayCard{Id{match}, incoming_card::Card{Id{id}}})) == 1)
                return id;
        }
        return std::nullopt;
    }
    bool shows(const std::function<bool(const Shot&)>& test, std::chrono::milliseconds limit = 30s) {
        return eventually([&] { return test(client.shot()); }, limit);
    }
    // From the main menu: a random search, the match found, its bid window grown in, a
    // click on the first amount and its exact packet recorded.
    ::testing::AssertionResult search_and_bid(const char* match, const std::string& stage) {
        client.press(MainMenu{}, 0);
        if (!eventually([&] { return shows_list(client.shot(), PvpSelect{}); }, 20s))
            return ::testing::AssertionFailure() << "no match picker";
        client.press(PvpSelect{}, 1);
        if (!logged(std::string("Match ") + match + " found"))
            return ::testing::AssertionFailure() << "not found" << client.log() << server.records();
        if (!shows(shows_bid_window))
            return ::testing::AssertionFailure() << "no bid window" << client.log();
        keep(stage);
        const Rect bid = bid_window_rect(kScreen);
        client.click(
            Point{bid.x + kBidButtonsLeft + 25, bid.y + bid.height / 2 + kBidButtonsBelowCentre + 20});
        if (!sent(packet::GamePlayerPlaceBid{GamePlayerBidMessage{Id{match}, 10}}))
            return ::testing::AssertionFailure() << "no bid of 10" << server.records();
        return ::testing::AssertionSuccess();
    }
    void keep(const std::string& stage) const {
        client.save(fs::current_path() / "artefacts" / "match_e2e" / (stage + ".png"));
    }

    ScratchDir dir;
    PrivateDisplay display;
    TestServer server;
    Client client;
};

// The side panel's lower half lit, just below the turn timer on the middle line: the
// player's own turn.
bool own_turn_lit(const Shot& shot) {
    const auto lit = [](int r, int g, int b) { return r > 50 && g < 45 && b > 40; };
    const Rect strip{20, kWindowHeight / 2.0f + 8, 220, 5};
    return shot.count(strip, lit) > 220 * 5 * 3 / 4;
}

// A modal result window of w x h centred: its body lit, the screen around it dimmed.
bool shows_centred_window(const Shot& shot, float w, float h) {
    const Rect body{kWindowWidth / 2.0f - w / 2.0f + 20, kWindowHeight / 2.0f - h / 2.0f + 20, w - 40, 30};
    return shot.count(body, body_colour) > body.width * body.height * 3 / 4 &&
           shot.count(Rect{300, 5, 700, 20}, [](int r, int g, int b) { return r + g + b < 120; }) >
               700 * 20 * 9 / 10;
}

TEST(MatchE2e, AWholeMatchIsPlayedWithRealInputAndASecondOneStartsClean) {
    PlayedMatch s;
    ASSERT_FALSE(s.display.name().empty()) << "no Xvfb";
    ASSERT_FALSE(s.server.address().empty()) << "no test server";
    ASSERT_TRUE(s.client.has_window()) << s.client.log();
    ASSERT_TRUE(eventually([&] { return shows_list(s.client.shot(), MainMenu{}); }, 60s)) << s.client.log();

    // Match found after a random search; the bid placed by clicking the first amount.
    ASSERT_TRUE(s.search_and_bid("match1", "1_bid"));

    // The start: coins to the bank, the round ability dropping in, the hand dealt.
    ASSERT_TRUE(s.logged("Round 1 dealt: 5 cards in hand, 8 in the deck")) << s.client.log();
    // The ability's window hangs between y = 200 and 300 once it has dropped in, and it is
    // taller than 150: this band lies in its body all the while.
    EXPECT_TRUE(s.shows([](const Shot& shot) {
        return shot.count(Rect{230, 320, 300, 30}, body_colour) > 300 * 30 * 3 / 4;
    })) << "the round ability window";
    s.keep("2_started");

    // A hand card dragged onto the table, again until the dealt cards have settled under the mouse.
    const Point card = hand_card();
    ASSERT_TRUE(eventually(
        [&] {
            s.client.drag(card, Point{kWindowWidth / 2.0f + 100, kWindowHeight / 2.0f});
            return eventually([&] { return s.played_card("match1", "h").has_value(); }, 3s);
        },
        60s))
        << s.server.records();
    EXPECT_EQ(s.records_with("GamePlayCard("), 1u) << "one card played" << s.server.records();
    // Revealed, changed (with its flying effect), a card drawn, the new bank; then the rival's play.
    ASSERT_TRUE(s.logged("Applied 4 mutations, bank 45")) << s.client.log();
    s.keep("3_played");
    ASSERT_TRUE(s.logged("Applied 4 mutations, bank 60")) << s.client.log();
    // Then it is the player's turn again: the side panel lights its lower half.
    EXPECT_TRUE(s.shows([](const Shot& shot) { return own_turn_lit(shot); })) << "your turn";
    s.keep("4_opponent_played");

    // The chat: expanded by its tab's toggle, a line typed and sent with Enter, the echo shown.
    const Shot before = s.client.shot();
    float tab_end = kChatLeft;
    while (tab_end < kWindowWidth &&
           before.count(Rect{tab_end, kChatTabMiddle - 12, 1, 1},
                        [](int r, int g, int b) { return r > 200 && g > 190 && b > 170; }) == 1)
        tab_end += 1;
    const Point toggle{tab_end - 16, 44};
    s.client.click(toggle);
    const Rect panel{kChatLeft + (tab_end - kChatLeft) - 700 + 30, 130, 600, 250};
    ASSERT_TRUE(s.shows([&](const Shot& shot) {
        return shot.count(panel, [](int r, int g, int b) { return r == 240 && g == 232 && b == 210; }) >
               600 * 250 / 2;
    })) << "the chat expanded";
    s.client.click(Point{panel.x + 40, 100 + 400 - 32});
    s.client.type("gg wp");
    s.client.key_at(Point{panel.x + 40, 100 + 400 - 32}, "Return");
    ASSERT_TRUE(eventually([&] { return s.server.records().find("\"gg wp\"") != std::string::npos; }, 20s))
        << s.server.records();
    // The newest line stands at the panel's bottom, just above the input.
    const Rect newest{panel.x, 400, panel.width, 45};
    EXPECT_TRUE(s.shows([&](const Shot& shot) { return shot.count(newest, dark_ink) > 40; })) << "the echo";
    s.keep("5_chat");
    s.client.click(toggle);
    ASSERT_TRUE(s.shows([&](const Shot& shot) {
        return shot.count(panel, [](int r, int g, int b) { return r == 240 && g == 232 && b == 210; }) <
               600 * 250 / 10;
    })) << "the chat collapsed again";

    // Space passes (the chat is collapsed, it is the own turn once the rival's turn is
    // over); the round's result shows.
    ASSERT_TRUE(eventually(
        [&] {
            s.client.key("space");
            return s.sent(packet::GamePlayPass{Id{"match1"}}, 1, 3s);
        },
        30s))
        << s.server.records();
    EXPECT_EQ(s.records_with("GamePlayPass("), 1u) << s.server.records();
    ASSERT_TRUE(s.shows([](const Shot& shot) { return shows_centred_window(shot, 800, 250); }))
        << s.client.log();
    s.keep("6_round_result");
    s.client.key("Escape");

    // Round 2: the rival opens; a hand card played by double click.
    ASSERT_TRUE(s.logged("Applied 4 mutations, bank 80")) << s.client.log();
    ASSERT_TRUE(eventually(
        [&] {
            s.client.double_click(hand_card());
            return eventually([&] { return s.played_card("match1", "k").has_value(); }, 3s);
        },
        60s))
        << s.server.records();
    s.keep("7_round_two");

    // The final window with its rewards; Escape leads back to the main menu.
    ASSERT_TRUE(s.logged("Match finished, rating change 15, 30 gold")) << s.client.log();
    ASSERT_TRUE(s.shows([](const Shot& shot) { return shows_centred_window(shot, 1000, 600); }))
        << s.client.log();
    // The rewards' row under the title: the rating change in green.
    EXPECT_TRUE(s.shows([](const Shot& shot) {
        return shot.count(Rect{400, 318, 536, 64},
                          [](int r, int g, int b) { return g > 120 && r < 60 && b < 80; }) > 100;
    })) << "the rewards";
    s.keep("8_final_result");
    s.client.key("Escape");
    ASSERT_TRUE(eventually([&] { return shows_list(s.client.shot(), MainMenu{}); }, 30s)) << s.client.log();
    s.keep("9_menu");

    // A second match starts clean: the bid buttons are back and bid for the new match.
    ASSERT_TRUE(s.search_and_bid("match2", "10_second_bid"));
    ASSERT_TRUE(s.logged("Match match2 started against rival")) << s.client.log();
    // "Surrender" lies inside the default window, its row closed up to the bottom edge.
    const SidePanelRows rows = side_panel_rows(kWindowHeight);
    ASSERT_LE(rows.surrender + kSidePanelButtonRow, kWindowHeight);
    ASSERT_TRUE(eventually(
        [&] {
            s.client.click(Point{kSidePanelButtonX + kSidePanelButtonWidth / 2, rows.surrender + 20});
            return s.sent(packet::GameSurrender{}, 1, 3s);
        },
        30s))
        << s.server.records();
    s.keep("11_surrendered");
    EXPECT_FALSE(s.client.wait_exit(1s)) << "the client still runs";
}

}  // namespace
}  // namespace quillfen
