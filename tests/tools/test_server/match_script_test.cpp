// The scripted match: the packets of a whole match in order, the answers built from the
// client's own packets, hand-written frames of match packets and the malformed frame.
#include "match_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>  // searching the stream

#include "protocol/bincode.hpp"
#include "test_client.hpp"

namespace quillfen::test_server {
namespace {

using namespace testing;

bool holds(const Bytes& stream, const Bytes& frame) {
    return std::search(stream.begin(), stream.end(), frame.begin(), frame.end()) != stream.end();
}

// Every frame's packets until the server closes or goes quiet; a frame that does not
// decode appears as the tag 255.
std::vector<std::size_t> tags_of(const Bytes& stream) {
    protocol::FrameCutter cutter;
    cutter.feed(stream);
    std::vector<std::size_t> tags;
    for (;;) {
        auto cut = cutter.next();
        const auto* frame = std::get_if<protocol::Frame>(&cut);
        if (!frame)
            return tags;
        auto decoded = protocol::BinCode::decode_body(Bytes(frame->body.begin(), frame->body.end()));
        if (!decoded) {
            tags.push_back(255);
            continue;
        }
        for (const Packet& p : decoded.value())
            tags.push_back(p.index());
    }
}

Bytes stream_until_quiet(TestClient& client) {
    Bytes all;
    while (auto c = client.receive_chunk(1500ms))
        all.insert(all.end(), c->begin(), c->end());
    return all;
}

TEST(MatchScript, AWholeMatchWithoutWaitingForTheClient) {
    RunningServer server(scenario_of(R"({"default_rules": false, "steps": [
        {"match": {"wait_for_client": false, "delay_ms": 0, "bad_frame": true}}, {"close": true}]})"));
    TestClient client = server.connect();
    const Bytes stream = stream_until_quiet(client);
    // Found, bid answer, start, round start, turn, the player's play, the bad frame and the
    // good one after it, turn, the rival's play, turn, passes, round end; round 2; finish.
    const std::vector<std::size_t> want = {21, 18, 23, 20, 26, 30, 255, 30, 26, 30, 26,
                                           29, 29, 19, 20, 26, 30, 26,  30, 29, 19, 25};
    EXPECT_EQ(tags_of(stream), want);
    // GameEnemyPlacedBid; GamePlayerPassed("rival"); GameRoundEnd(Winner("tester", 12, 5)).
    EXPECT_TRUE(holds(stream, golden_frame({0x12})));
    EXPECT_TRUE(holds(stream, golden_frame({0x1D, 0x05, 'r', 'i', 'v', 'a', 'l'})));
    EXPECT_TRUE(holds(stream, golden_frame({0x13, 0x01, 0x06, 't', 'e', 's', 't', 'e', 'r', 0x18, 0x0A})));
    // GameStateMutation([NewBank(77)]) and the same with the unknown mutation index 99.
    EXPECT_TRUE(holds(stream, golden_frame({0x1E, 0x01, 0x07, 0x9A})));
    EXPECT_EQ(bad_mutation_frame(), golden_frame({0x1E, 0x01, 0x63, 0x9A}));
}

// The play scenario: whichever search the player makes, the scripted match starts.
TEST(MatchScript, ThePlayScenarioStartsAMatchOnAnySearch) {
    for (const Packet& search : {Packet{packet::GameRequest{}}, Packet{packet::GameRandomRequest{}},
                                 Packet{packet::GameBotRequest{}}, Packet{packet::GameRandomBotRequest{}}}) {
        RunningServer server(scenario_of(play_scenario_json()));
        TestClient client = server.connect();
        EXPECT_FALSE(client.next_packet(200ms)) << "nothing before a search";
        client.send(search);
        auto found = client.next_packet(10s);
        ASSERT_TRUE(found) << search.index();
        EXPECT_TRUE(std::holds_alternative<packet::GameFound>(*found)) << found->index();
    }
}

TEST(MatchScript, AnswersTheClientsBidPlayAndChat) {
    RunningServer server(scenario_of(R"({"steps": [{"match": {"delay_ms": 0, "rounds": 1}}]})"));
    TestClient client = server.connect();
    auto found = client.next_packet();
    ASSERT_TRUE(found && std::holds_alternative<packet::GameFound>(*found));
    const auto& profiles = std::get<packet::GameFound>(*found).message.profiles;
    EXPECT_EQ(profiles.size(), 2u);
    EXPECT_TRUE(profiles.contains(Id{"tester"}));
    // Nothing more until the client bids.
    EXPECT_FALSE(client.next_packet(300ms));
    client.send(Packet{packet::GamePlayerPlaceBid{GamePlayerBidMessage{Id{"match1"}, 5}}});
    std::vector<std::size_t> tags;
    for (int i = 0; i < 4; ++i) {
        auto p = client.next_packet();
        ASSERT_TRUE(p);
        tags.push_back(p->index());
        if (const auto* started = std::get_if<packet::GameStarted>(&*p)) {
            EXPECT_TRUE(started->message.player_hero);
            EXPECT_EQ(started->message.enemy_id, Id{kRivalId});
        }
    }
    EXPECT_EQ(tags, (std::vector<std::size_t>{18, 23, 20, 26}));

    client.send(Packet{packet::Chat{Id{"match1"}, ChatMessage{Id{"tester"}, 7, "gl hf"}}});
    auto echo = client.next_packet();
    ASSERT_TRUE(echo && std::holds_alternative<packet::Chat>(*echo));
    EXPECT_EQ(std::get<packet::Chat>(*echo).message.text, "gl hf");

    client.send(Packet{packet::GamePlayCard{Id{"match1"}, IncomingCard{incoming_card::Card{Id{"h3"}}}}});
    auto answer = client.next_packet();
    ASSERT_TRUE(answer && std::holds_alternative<packet::GameStateMutation>(*answer));
    const auto& list = std::get<packet::GameStateMutation>(*answer).mutations;
    ASSERT_FALSE(list.empty());
    const auto* reveal = std::get_if<mutation::MoveCardReveal>(&list[0]);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->card, Id{"h3"});
    EXPECT_EQ(reveal->to, Location{location::Row{Id{"tester"}}});
    EXPECT_FALSE(reveal->face.id.empty());
}

}  // namespace
}  // namespace quillfen::test_server
