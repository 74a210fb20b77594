// The match end to end (e2e_fixture): the scripted test server pushes a whole match to a
// logged-in client at debug level; the client's log shows the match applied, a malformed
// mutation frame skipped and the frame after it applied.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_fixture.hpp"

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
    OwnDisplay display;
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

}  // namespace
}  // namespace quillfen
