// The test server over real loopback sockets, seen from a small client.
#include "server.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include "protocol/frame_layout.hpp"
#include "test_client.hpp"
#include "wire/codec.hpp"

namespace quillfen::test_server {
namespace {

using namespace testing;

// Gathers bytes until the server closes or stays silent for 500 ms. Chunk borders are lost on
// purpose, since TCP may split or join writes; a scripted pause longer than that would cut the
// result short.
Bytes whole_stream(TestClient& client) {
    Bytes all;
    while (auto c = client.receive_chunk(500ms))
        all.insert(all.end(), c->begin(), c->end());
    return all;
}

// Both directions use bytes written by hand, so a mistake shared by the encoder and the decoder
// cannot cancel itself out.
TEST(TestServerGolden, RepliesWithHandWrittenBytesAndRecordsHandWrittenRequests) {
    RunningServer server(scenario_of(R"({"default_rules": false, "steps": [
        {"expect": "InitRequest"},
        {"send": "Pong", "time": 5},
        {"send": "ResponseOnlineCount", "count": 7},
        {"send": "GameSearching"},
        {"close": true}]})"));
    ASSERT_TRUE(server.is_open());
    TestClient client = server.connect();
    ASSERT_TRUE(client.connected());
    // InitRequest("0.4.3", 65536): 06 05 "0.4.3" FC 00 00 01 00.
    client.send(golden_frame({0x06, 0x05, 0x30, 0x2E, 0x34, 0x2E, 0x33, 0xFC, 0x00, 0x00, 0x01, 0x00}));
    // Tag 3, then the signed time in zigzag form: 5 becomes 10, or 0x0A. The unsigned count below
    // is stored as it is, 07, and GameSearching is its tag 24 alone, 0x18.
    Bytes expected = golden_frame({0x03, 0x0A});
    const Bytes online = golden_frame({0x05, 0x07});
    const Bytes searching = golden_frame({0x18});
    expected.insert(expected.end(), online.begin(), online.end());
    expected.insert(expected.end(), searching.begin(), searching.end());
    EXPECT_EQ(whole_stream(client), expected);
    const auto lines = server.lines(2);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "# connected 1");
    // The number in front is the packet's tag. The four bytes after FC are little-endian, so 00 00
    // 01 00 is recorded as 65536.
    EXPECT_EQ(lines[1], "6 InitRequest(InitRequestMessage { client_version: \"0.4.3\", assets_crc: 65536 })");
}

TEST(TestServerLogin, DefaultScenarioSendsBundleThenLogsTheClientIn) {
    RunningServer server(default_scenario());
    TestClient client = server.connect();
    // The CRC 0 does not match the served bundle, so the answer must carry the bundle itself.
    client.send(Packet{packet::InitRequest{InitRequestMessage{"0.4.3", 0}}});
    auto init = client.next_packet();
    ASSERT_TRUE(init && std::holds_alternative<packet::InitResponse>(*init));
    const auto& message = std::get<packet::InitResponse>(*init).message;
    ASSERT_TRUE(message.assets.has_value());
    EXPECT_EQ(message.assets_crc, server.server().world().bundle_crc);
    EXPECT_EQ(*message.assets, server.server().world().bundle);

    client.send(Packet{packet::HandshakeRequest{HandshakeMessage{Id{"tester"}, LoginKey{"tester-key"}, {}}}});
    std::vector<std::size_t> tags;
    // One handshake brings four packets. Their tags are collected and compared at the end, so a
    // wrong order fails as well as a missing packet.
    for (int i = 0; i < 4; ++i) {
        auto p = client.next_packet();
        ASSERT_TRUE(p);
        // The index in the Packet variant is also the tag on the wire, as Pong shows with 3 in
        // both.
        tags.push_back(p->index());
        if (auto* inv = std::get_if<packet::InventoryOnUpdate>(&*p)) {
            EXPECT_EQ(card_count(inv->inventory.deck), 32u);
        }
        if (auto* hs = std::get_if<packet::HandshakeResponse>(&*p)) {
            // The key the client sent comes back in the reply; reveal gives its plain text for the
            // comparison.
            EXPECT_EQ(hs->key.reveal(), "tester-key");
        }
    }
    EXPECT_EQ(tags, (std::vector<std::size_t>{11, 12, 39, 33}));
    // A reconnecting client that holds the bundle gets none.
    TestClient second = server.connect();
    // This request goes out while the first connection is still open, and its answer is awaited
    // only after that one is dropped, hence the long limit below.
    second.send(Packet{packet::InitRequest{InitRequestMessage{"0.4.3", server.server().world().bundle_crc}}});
    client = TestClient("127.0.0.1", 1);  // let the first connection go
    auto again = second.next_packet(5000ms);
    ASSERT_TRUE(again && std::holds_alternative<packet::InitResponse>(*again));
    EXPECT_FALSE(std::get<packet::InitResponse>(*again).message.assets.has_value());
}

// Unpacks at most 64 KiB; larger content makes uncompress fail, and the expectation with it.
Bytes inflate(const Bytes& z) {
    Bytes out(1 << 16);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, z.data(), z.size()), Z_OK);
    out.resize(size);
    return out;
}

// All requests share one connection and one reply is read for each. A rule that sent an extra
// packet would therefore show up as a wrong tag in the next case.
TEST(TestServerRules, AnswerTheClientsRequests) {
    RunningServer server(default_scenario());
    TestClient client = server.connect();
    struct Case {
        Packet request;
        std::size_t reply_tag;
    };
    const Case cases[] = {
        {packet::Ping{1234}, 3},
        {packet::RequestOnlineCount{}, 5},
        {packet::LeaderBoardRequest{}, 45},
        {packet::MarketRequest{MarketFilter{}}, 48},
        {packet::MarketSearchRequest{"imp"}, 48},
        {packet::MarketBuy{MarketFilter{}, Id{"rival"}, Id{"lot1"}}, 51},
        {packet::RequestUpgradeCardChance{"fire_imp", Rarity::Normal, 100}, 61},
        {packet::RequestUpgradeCard{"fire_imp", Rarity::Rare, 100}, 58},
        {packet::GameRandomRequest{}, 24},
        {packet::GameBotRequest{Rarity::Epic}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.index());
        client.send(c.request);
        auto reply = client.next_packet();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->index(), c.reply_tag);
        if (auto* pong = std::get_if<packet::Pong>(&*reply)) {
            // The Pong must return the time of the Ping, not a clock reading.
            EXPECT_EQ(pong->time, 1234);
        }
        if (auto* up = std::get_if<packet::ResponseUpgradeCardSuccess>(&*reply)) {
            EXPECT_EQ(up->card, "fire_imp");
            EXPECT_EQ(up->from, Rarity::Rare);
            // A successful upgrade goes one step up from the rarity asked for, here from Rare to
            // Epic.
            EXPECT_EQ(up->to, Rarity::Epic);
        }
        // A compressed market reply has to unpack to the whole catalogue market whatever was
        // asked, so the search text does not narrow it.
        if (auto* market = std::get_if<packet::MarketResponseCompressed>(&*reply)) {
            const auto lots = wire::decode<std::vector<MarketLot>>(inflate(market->zlib));
            ASSERT_TRUE(lots);
            EXPECT_EQ(lots.value(), server.server().world().catalogue.market);
        }
    }
}

TEST(TestServerRecording, RecordsEveryPacketInOrderWithItsTagAndFailuresToo) {
    const auto file = std::filesystem::temp_directory_path() / "quillfen_record_test.txt";
    // A record left by an earlier run would spoil the count of lines below.
    std::filesystem::remove(file);
    {
        Recorder recorder(file);
        // With max_connections at 1, run returns once this connection has ended, which lets the
        // join below finish. The constructor already listens, so port() can be used before the
        // thread reaches run.
        Server server("127.0.0.1", 0, scenario_of(R"({"max_connections": 1})"), recorder);
        std::thread runner([&] { server.run(); });
        {
            TestClient client("127.0.0.1", server.port());
            client.send(Packet{packet::Ping{5}});
            client.send(
                Packet{packet::HandshakeRequest{HandshakeMessage{Id{"p"}, LoginKey{"secret-key"}, {}}}});
            // A well-formed frame around the tag 64, which belongs to no packet: the record can
            // still name the tag, followed by an exclamation mark.
            client.send(golden_frame({64}));
            // The header announces nine bytes, but a body begins with two eight-byte numbers, so
            // this one ends inside the second. No tag can be read and the record shows a dash
            // instead.
            client.send(Bytes{0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0});
            // Sent after two undecodable frames to show that the server goes on reading the
            // connection.
            client.send(Packet{packet::GameSurrender{}});
            client.next_packet();  // the Pong
        }
        // The thread uses the server, so it must end before the server leaves scope; destroying a
        // thread that was not joined would also terminate the program.
        runner.join();
    }
    // By now the Recorder has been destroyed with its scope, so the file is complete.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Five frames and the two lines for opening and closing make seven.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "# connected 1");
    EXPECT_EQ(lines[1], "2 Ping(5)");
    // rfind with position 0 matches only at the start of the line, which makes it a prefix check.
    EXPECT_EQ(lines[2].rfind("8 HandshakeRequest(", 0), 0u);
    // The login key must not reach the record, though the rest of the handshake may.
    EXPECT_EQ(lines[2].find("secret"), std::string::npos);
    EXPECT_EQ(lines[3].rfind("64 ! ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("- ! ", 0), 0u);
    EXPECT_EQ(lines[5], "31 GameSurrender");
    EXPECT_EQ(lines[6], "# closed 1");
}

TEST(TestServerScript, ExpectTimesOutAndClosesWhilePingsAreStillAnswered) {
    RunningServer server(scenario_of(R"({"steps": [{"expect": "HandshakeRequest", "timeout_ms": 300}]})"));
    TestClient client = server.connect();
    // A packet the script is not waiting for falls through to the rules: it gets its Pong and does
    // not satisfy the expect.
    client.send(Packet{packet::Ping{9}});
    auto pong = client.next_packet();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->index(), 3u);
    EXPECT_TRUE(client.wait_closed());
    const auto lines = server.lines(4);
    // The line is searched for anywhere, so its place among the other lines is left open.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "# timeout waiting for HandshakeRequest"), lines.end());
}

// An expect takes whichever of its packets comes first, and a repeating script starts
// again after its last step: each search of either kind gets the script's answer.
TEST(TestServerScript, AListExpectTakesEitherPacketAndARepeatingScriptRunsAgain) {
    RunningServer server(scenario_of(R"({"connections": [{"repeat": true, "steps": [
        {"expect": ["GameBotRequest", "GameRandomRequest"], "timeout_ms": 10000},
        {"send": "ResponseOnlineCount", "count": 7}]}]})"));
    TestClient client = server.connect();
    for (const Packet& search : {Packet{packet::GameRandomRequest{}}, Packet{packet::GameBotRequest{}},
                                 Packet{packet::GameRandomRequest{}}}) {
        client.send(search);
        auto answer = client.next_packet();
        ASSERT_TRUE(answer);
        // The default rules answer these searches with tag 24, so this packet shows that the
        // script took the search. The second and third rounds pass only if the script started
        // over.
        EXPECT_TRUE(std::holds_alternative<packet::ResponseOnlineCount>(*answer)) << answer->index();
    }
}

// One misbehaviour per case, as the client sees it.
TEST(TestServerMisbehaviour, EachBreakageIsSeenByTheClient) {
    {
        RunningServer server(
            scenario_of(R"({"steps": [{"misbehave": "unknown_tag"}, {"send": "GameSearching"}]})"));
        TestClient client = server.connect();
        auto frame = client.next_frame();
        ASSERT_TRUE(std::holds_alternative<Bytes>(frame));
        // The body without its length header: two eight-byte numbers, both 1, then the single byte
        // 64.
        EXPECT_EQ(std::get<Bytes>(frame), Bytes({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 64}));
        EXPECT_FALSE(protocol::BinCode::decode_body(std::get<Bytes>(frame)));
        auto next = client.next_packet();  // the stream goes on
        ASSERT_TRUE(next);
        EXPECT_EQ(next->index(), 24u);
    }
    {
        RunningServer server(scenario_of(R"({"steps": [{"misbehave": "truncated_payload"}]})"));
        TestClient client = server.connect();
        auto frame = client.next_frame();
        ASSERT_TRUE(std::holds_alternative<Bytes>(frame));
        // Here the frame itself is complete and the cutter accepts it; only decoding its contents
        // fails.
        EXPECT_FALSE(protocol::BinCode::decode_body(std::get<Bytes>(frame)));
    }
    {
        RunningServer server(scenario_of(R"({"steps": [{"misbehave": "oversized_header"}]})"));
        TestClient client = server.connect();
        auto frame = client.next_frame();
        ASSERT_TRUE(std::holds_alternative<protocol::Oversized>(frame));
        // One byte over the limit is enough, and the cutter reports it from the header alone,
        // without waiting for a body.
        EXPECT_EQ(std::get<protocol::Oversized>(frame).announced, protocol::kMaxFrameBody + 1);
    }
    {
        RunningServer server(scenario_of(R"({"steps": [{"misbehave": "truncated_frame"}]})"));
        TestClient client = server.connect();
        EXPECT_TRUE(client.wait_closed());
        EXPECT_TRUE(std::holds_alternative<protocol::NeedMore>(client.next_frame(100ms)));
        // The 18 bytes that came before the close are no whole frame, so the cutter keeps them and
        // asks for more.
        EXPECT_EQ(client.cutter().buffered(), 18u);
    }
    {
        RunningServer server(
            scenario_of(R"({"steps": [{"misbehave": "zlib_bomb", "packet": "market", "inflated_mib": 4}]})"));
        TestClient client = server.connect();
        auto p = client.next_packet(10000ms);
        ASSERT_TRUE(p && std::holds_alternative<packet::MarketResponseCompressed>(*p));
        const Bytes& z = std::get<packet::MarketResponseCompressed>(*p).zlib;
        // Less than 64 KiB on the wire grows to 4 MiB. The 5 MiB buffer leaves room to notice a
        // result that is somewhat too large.
        EXPECT_LT(z.size(), 64u * 1024);
        Bytes out(5u << 20);
        uLongf size = out.size();
        ASSERT_EQ(uncompress(out.data(), &size, z.data(), z.size()), Z_OK);
        EXPECT_EQ(size, 4u << 20);
    }
    {
        RunningServer server(scenario_of(R"({"steps": [{"close": true}]})"));
        TestClient client = server.connect();
        EXPECT_TRUE(client.wait_closed());
    }
}

TEST(TestServerWrites, SplitFramesArriveInPiecesAndBatchedFramesInOneWrite) {
    {
        RunningServer server(scenario_of(R"({"steps": [
            {"write_mode": "split", "chunk": 5, "delay_ms": 30}, {"send": "Pong", "time": 5}]})"));
        TestClient client = server.connect();
        auto first = client.receive_chunk();
        ASSERT_TRUE(first);
        // A Pong frame has 26 bytes: an eight-byte header, two eight-byte numbers and two bytes of
        // packet. The first chunk must be shorter, but it may hold several pieces joined by TCP,
        // so only a multiple of 5 is asked for.
        EXPECT_LT(first->size(), 26u);
        EXPECT_EQ(first->size() % 5, 0u);
        // A chunk taken directly has not passed through the cutter. Without feeding it in,
        // next_packet would start in the middle of the frame.
        client.cutter().feed(*first);
        auto p = client.next_packet();
        ASSERT_TRUE(p && std::holds_alternative<packet::Pong>(*p));
        // Six pieces are written, five of 5 bytes and one of 1; asking for four receives allows
        // some of them to merge.
        EXPECT_GE(client.receives(), 4);  // 26 bytes in 5-byte pieces
    }
    {
        RunningServer server(scenario_of(R"({"steps": [
            {"write_mode": "batch"}, {"send": "Pong", "time": 5}, {"send": "GameSearching"},
            {"sleep_ms": 100}, {"flush": true}]})"));
        TestClient client = server.connect();
        auto chunk = client.receive_chunk();
        ASSERT_TRUE(chunk);
        Bytes both = golden_frame({0x03, 0x0A});
        const Bytes searching = golden_frame({0x18});
        both.insert(both.end(), searching.begin(), searching.end());
        // Both frames arrive in the first chunk although 100 ms pass before the flush, so neither
        // was written early.
        EXPECT_EQ(*chunk, both);
    }
}

TEST(TestServerRefusal, ClosePauseAndHold) {
    {
        // The refusal uses up the first script; the empty second one leaves the next client to the
        // default rules.
        RunningServer server(scenario_of(R"({"connections": [{"refuse": "close"}, {}]})"));
        TestClient first = server.connect();
        EXPECT_TRUE(first.wait_closed());
        TestClient second = server.connect();
        second.send(Packet{packet::Ping{1}});
        EXPECT_TRUE(second.next_packet());
    }
    {
        RunningServer server(scenario_of(R"({"connections": [{"refuse": "pause", "pause_ms": 600}, {}]})"));
        TestClient first = server.connect();
        EXPECT_TRUE(first.wait_closed());
        // Gives the server time to stop listening before the next attempt, which must fail inside
        // the 600 ms pause.
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(server.connect().connected());
        // Together with the 100 ms above this makes at least 900 ms, well past the pause, so the
        // server listens again.
        std::this_thread::sleep_for(800ms);
        TestClient later = server.connect();
        ASSERT_TRUE(later.connected());
        later.send(Packet{packet::Ping{1}});
        EXPECT_TRUE(later.next_packet());
    }
    {
        RunningServer server(scenario_of(R"({"connections": [{"refuse": "hold"}]})"));
        TestClient client = server.connect();
        client.send(Packet{packet::Ping{1}});
        EXPECT_FALSE(client.receive_chunk(300ms));
        // receive_chunk returns nothing for silence and for a closed connection alike, so this
        // check tells a held connection from a dropped one.
        EXPECT_FALSE(client.closed());
    }
}

TEST(TestServerAddress, ListensOnIpv6LoopbackAndRefusesOtherAddresses) {
    RunningServer v6(default_scenario(), "[::1]");
    if (!v6.is_open())
        GTEST_SKIP() << "no IPv6 loopback here: " << v6.server().error();
    TestClient client = v6.connect();
    client.send(Packet{packet::Ping{3}});
    EXPECT_TRUE(client.next_packet());

    // A private address, both wildcards and a host name are among those refused. A wildcard would
    // accept connections from other machines.
    for (const char* address : {"10.0.0.1", "0.0.0.0", "::", "example", ""}) {
        Recorder r;
        Server s(address, 0, default_scenario(), r);
        // The constructor alone decides, so the refusal shows without calling run.
        EXPECT_FALSE(s.is_open()) << address;
    }
}

}  // namespace
}  // namespace quillfen::test_server
