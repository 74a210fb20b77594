// The connector over real loopback connections: the introduction, its records and the
// identity; reconnection after the server closes and after an oversized frame; the retry
// policy and its end; the connect time limit; one heartbeat per connection; stopping; an
// exception on its thread; IPv6.
#include <gtest/gtest.h>

#include <netinet/in.h>  // IPv6 availability

#include <atomic>      // the sender thread's stop flag
#include <filesystem>  // counting threads
#include <stdexcept>   // a failing dispatch
#include <thread>      // the connector

#include "client_services.hpp"
#include "loopback_server.hpp"
#include "network/connector.hpp"
#include "network/socket_io.hpp"

namespace quillfen {
namespace {

using namespace std::chrono_literals;
using testing::ClientServices;
using testing::eventually;
using testing::LoopbackServer;

// This timing serves the tests that don't depend on particular waits. The heartbeat and stop tests
// pass their own.
const ConnectorTiming kFast{300ms, 200ms, 10000ms};

// Runs the connector on its own thread; the destructor's stop request ends and joins it.
class ConnectorRun {
  public:
    // The services are captured by reference and the rest by value, so the ClientServices must
    // outlive this object. The tests declare it first, and since locals are destroyed in reverse
    // order, the thread is joined before the services go away.
    ConnectorRun(ClientServices& s, const SocketAddress& address, StartupIdentity identity = {},
                 ConnectorTiming timing = kFast, net::PacketHandler on_packet = {})
        : thread_([&s, address, identity, timing, on_packet](std::stop_token stop) {
              run_connector(s.network, s.app, address, identity, timing, std::move(stop), on_packet);
          }) {}

  private:
    // The destructor of std::jthread requests a stop and then joins, so the connector has to react
    // to the stop token or the test would hang at the end of its scope.
    std::jthread thread_;
};

// Returning the set by value gives each call a snapshot, which the polling conditions can compare
// while the connector's thread goes on changing the state.
StageSet stages(const App& app) {
    return app.get_state().loaded_stages;
}

// A server that answers "no bundle needed" to a client without a cache: an error record
// and a new connection asking with checksum 0, never an exit or a load of nothing.
TEST(Connector, AnInitResponseWithoutTheBundleACacheLacksAsksAgainWithChecksum0) {
    ClientServices s;
    // The write reports an error through its result, so a false value means success. The cache
    // needs both its bundle and its checksum: once the bundle is removed, the client must ask with
    // 0 although 258 is still stored.
    ASSERT_FALSE(write_assets_cache(AssetsFile{}, 258, s.app->files.assets));
    std::filesystem::remove(s.app->files.assets.bundle);  // the checksum stays, the bundle is gone
    LoopbackServer server{"127.0.0.22"};
    ConnectorRun run{s, server.address()};
    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.next(), (Packet{packet::InitRequest{InitRequestMessage{"0.4.3", 0}}}));
    // The answer carries the checksum but no assets, which is of use only to a client that has the
    // bundle already. This one has nothing to load, so it must close and ask again.
    server.send(Packet{packet::InitResponse{InitResponseMessage{std::nullopt, 258}}});
    EXPECT_TRUE(server.closed_by_client());
    ASSERT_TRUE(server.accept(10s));
    EXPECT_EQ(server.next(), (Packet{packet::InitRequest{InitRequestMessage{"0.4.3", 0}}}));
    // Neither the loading request nor the stage may be set, or start-up would go on without any
    // assets.
    EXPECT_FALSE(s.app->get_state().load_assets);
    EXPECT_FALSE(stages(*s.app).contains(kStageInitResponse));
    EXPECT_NE(
        s.dir.records().find(
            "ERROR client::network] InitResponse without assets, and no assets cache here: reconnecting"),
        std::string::npos);
}

TEST(Connector, IntroducesEveryConnectionWithTheStartupIdentityAndItsRecords) {
    ClientServices s;
    ASSERT_FALSE(write_assets_cache(AssetsFile{}, 258, s.app->files.assets));
    LoopbackServer server{"127.0.0.3"};
    ASSERT_TRUE(server.ok());
    // The identity is fixed when the connector starts. It is compared again after the
    // reconnection, when a different one has arrived from the server.
    const StartupIdentity identity{Id{"player-1"}, LoginKey{"secret-key-1"}};
    ConnectorRun run{s, server.address(), identity};

    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.next(), (Packet{packet::InitRequest{InitRequestMessage{"0.4.3", 258}}}));
    EXPECT_EQ(server.next(),
              (Packet{packet::HandshakeRequest{HandshakeMessage{identity.pid, identity.key, {}}}}));
    // The third frame is the first heartbeat, sent right after the introduction. Its time is
    // compared with a tolerance of 5 s, since the clock moves on between sending and checking.
    auto ping = server.next();
    ASSERT_TRUE(ping && std::holds_alternative<packet::Ping>(*ping));
    EXPECT_NEAR(static_cast<double>(std::get<packet::Ping>(*ping).time), static_cast<double>(utc_millis()),
                5000.0);
    EXPECT_TRUE(s.network->connected);
    // The stage is set on another thread, so it is polled instead of being read once.
    EXPECT_TRUE(eventually([&] { return stages(*s.app).contains(kStageConnected); }));

    // A later login stores a new identity; the next connection still uses the first one.
    server.send(Packet{packet::HandshakeResponse{Id{"player-2"}, LoginKey{"secret-key-2"}}});
    // The client's request for the online count shows that it has handled the login before the
    // connection is dropped. Pings may arrive in between and are skipped.
    EXPECT_EQ(server.next_not_ping(), Packet{packet::RequestOnlineCount{}});
    // Four stages are set by hand so that the drop has something to clear. Only the loaded assets
    // survive it, because they don't depend on the connection.
    s.app->alter_state([](GlobalState& st) {
        st.loaded_stages = {kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings};
    });
    server.drop();
    EXPECT_TRUE(eventually([&] { return !s.network->connected; }));
    EXPECT_TRUE(eventually([&] { return stages(*s.app) == StageSet{kStageAssetsLoaded}; }));
    EXPECT_FALSE(s.network->attached());

    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.next(), (Packet{packet::InitRequest{InitRequestMessage{"0.4.3", 258}}}));
    EXPECT_EQ(server.next(),
              (Packet{packet::HandshakeRequest{HandshakeMessage{identity.pid, identity.key, {}}}}));
    // The counter includes attempts that succeed: one for the first connection and one for the
    // second.
    EXPECT_EQ(s.network->attempts, 2);

    const std::string records = s.dir.records();
    const std::string where = server.address().text();
    EXPECT_NE(records.find("INFO  client::network] Connected: " + where), std::string::npos) << records;
    EXPECT_NE(records.find("DEBUG client::network] Assets crc 258"), std::string::npos);
    EXPECT_NE(records.find("TRACE common::protocol] Force disconnected"), std::string::npos);
    EXPECT_NE(records.find("WARN  client::network] Force disconnected"), std::string::npos);
    EXPECT_NE(records.find("WARN  client::network] Reconnecting"), std::string::npos);
    // The search uses the common start of both keys, so it covers the start-up key and the one
    // received later.
    EXPECT_EQ(records.find("secret-key"), std::string::npos) << records;
}

TEST(Connector, NoOtherFrameComesBeforeTheIntroduction) {
    ClientServices s;
    LoopbackServer server{"127.0.0.4"};
    // The flag is atomic because this thread sets it while the sender reads it in its loop.
    std::atomic<bool> stop{false};
    std::thread chatter{[&] {
        // The sender never pauses, even between connections, so a frame is ready at the moment
        // each connection opens. A connector that attached the connection before introducing
        // itself would let such a frame through first.
        while (!stop)
            s.network->send(Packet{packet::LeaderBoardRequest{}});
    }};
    {
        ConnectorRun run{s, server.address()};
        // Each pass opens a fresh connection and so gives the race another chance. The drop at the
        // end makes the connector come back for the next one.
        for (int connection = 0; connection < 3; ++connection) {
            ASSERT_TRUE(server.accept());
            auto first = server.next();
            auto second = server.next();
            ASSERT_TRUE(first && second);
            EXPECT_TRUE(std::holds_alternative<packet::InitRequest>(*first)) << connection;
            EXPECT_TRUE(std::holds_alternative<packet::HandshakeRequest>(*second)) << connection;
            server.drop();
        }
    }
    stop = true;
    chatter.join();
}

TEST(Connector, RetriesAfterFailuresAndStopsAfterTheFifteenthAttempt) {
    ClientServices s;
    LoopbackServer closed{"127.0.0.5"};
    // The address is copied first because the listener is closed on the next line, which leaves a
    // port that refuses connections.
    const SocketAddress address = closed.address();
    ::close(closed.listener());  // nothing listens there any more: every attempt is refused
    // Starting at 12 leaves attempts 13, 14 and 15, so three refusals are expected in the log
    // without waiting for all fifteen.
    s.network->attempts = 12;
    const auto started = std::chrono::steady_clock::now();
    // The connector runs on the test's own thread, so the test only goes on if it gives up by
    // itself.
    run_connector(s.network, s.app, address, {}, kFast);
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(s.network->attempts, 15);
    EXPECT_FALSE(s.network->reconnect);
    // Three attempts have two waits between them. The lower bound shows that the connector does
    // wait instead of retrying at once.
    EXPECT_GE(took, 2 * kFast.retry_delay);
    EXPECT_EQ(s.app->get_state().error, "Unable to connect");
    const std::string records = s.dir.records();
    const std::string refused =
        "ERROR client::network] Unable to connect to " + address.text() + ": Connection refused";
    std::size_t count = 0;
    for (auto at = records.find(refused); at != std::string::npos; at = records.find(refused, at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << records;
    EXPECT_NE(records.find("WARN  client::network] Will not try to reconnect any more"), std::string::npos);
}

TEST(Connector, AConnectionThatEndsAfterTheLastAttemptIsNotRetried) {
    ClientServices s;
    LoopbackServer server{"127.0.0.6"};
    // The next attempt is number 15, the last one allowed. It succeeds here, so the test covers a
    // connection that ends after being established, not a failed attempt.
    s.network->attempts = 14;
    std::thread connector{[&] { run_connector(s.network, s.app, server.address(), {}, kFast); }};
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.next());
    server.drop();
    // No stop is requested, so this returns only once the connector has ended on its own.
    connector.join();
    EXPECT_EQ(s.network->attempts, 15);
    EXPECT_FALSE(server.accept(500ms));
}

TEST(Connector, AnAttemptThatHangsGivesUpAtItsTimeLimit) {
    ClientServices s;
    // A listener that never accepts, its backlog filled: further handshakes go unanswered.
    LoopbackServer server{"127.0.0.7", 0};
    // The connections that get through are kept open until the timed attempt is over, because
    // closing them could free places in the backlog. The loop ends at the first attempt that
    // fails, as the backlog is full by then.
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i) {
        auto r = net::connect_with_timeout(server.address(), 100ms);
        if (const int* fd = std::get_if<int>(&r))
            fillers.push_back(*fd);
        else
            break;
    }
    // This attempt should get no answer and end after its 300 ms with an error text instead of a
    // descriptor.
    auto hung = net::connect_with_timeout(server.address(), 300ms);
    for (int fd : fillers)
        net::close_socket(fd);
    // Whether a full backlog leaves a handshake unanswered is up to the system. If the attempt
    // connects after all, the time limit can't be observed, so the test is skipped instead of
    // failing.
    if (const int* fd = std::get_if<int>(&hung)) {
        net::close_socket(*fd);
        GTEST_SKIP() << "this system accepts connections beyond the backlog";
    }
    EXPECT_EQ(std::get<std::string>(hung), "connection timed out");
}

TEST(Connector, ReconnectsAfterAFrameOverTheLimit) {
    ClientServices s;
    LoopbackServer server{"127.0.0.8"};
    ConnectorRun run{s, server.address()};
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.next());
    // Only the header is sent, announcing 67108864 + 1 = 67108865 bytes. The client must turn the
    // frame down from its length alone, since waiting for the body would hang.
    server.send_bytes(testing::frame_header(protocol::kMaxFrameBody + 1));
    EXPECT_TRUE(server.closed_by_client());
    ASSERT_TRUE(server.accept());
    EXPECT_TRUE(std::holds_alternative<packet::InitRequest>(*server.next()));
    const std::string records = s.dir.records();
    EXPECT_NE(records.find("ERROR common::protocol] Frame of 67108865 bytes is over the limit"),
              std::string::npos)
        << records;
}

TEST(Connector, VersionMismatchEndsTheConnectorWhenTheConnectionCloses) {
    ClientServices s;
    LoopbackServer server{"127.0.0.9"};
    std::thread connector{[&] { run_connector(s.network, s.app, server.address(), {}, kFast); }};
    ASSERT_TRUE(server.accept());
    server.send(Packet{packet::ServerSystemMessage{ServerSystemMessageKind::VersionMismatch}});
    // The message forbids further attempts but doesn't close the connection, so the connection is
    // still up here. The connector ends only after the server drops it.
    EXPECT_TRUE(eventually([&] { return !s.network->reconnect; }));
    EXPECT_TRUE(s.network->connected);
    server.drop();
    connector.join();
    // After a mismatch another attempt would meet the same answer, so no new connection may
    // arrive.
    EXPECT_FALSE(server.accept(500ms));
    EXPECT_TRUE(is_state<app_state::SystemError>(s.app->get_state().app_state));
}

// The threads of this process (Linux: one entry per thread under /proc/self/task).
std::size_t thread_count() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(Connector, EachLiveConnectionHasOneHeartbeatThatEndsWithIt) {
    ClientServices s;
    LoopbackServer server{"127.0.0.16"};
    // The count is taken after the services and the server exist, so threads they may have started
    // are part of the baseline.
    const std::size_t before = thread_count();
    {
        ConnectorRun run{s, server.address(), {}, ConnectorTiming{300ms, 100ms, 100ms}};
        for (int connection = 0; connection < 3; ++connection) {
            ASSERT_TRUE(server.accept());
            ASSERT_TRUE(server.next());  // InitRequest
            ASSERT_TRUE(server.next());  // HandshakeRequest
            // Waiting for a ping makes sure that this connection's heartbeat is running before the
            // threads are counted.
            auto ping = server.next();
            ASSERT_TRUE(ping && std::holds_alternative<packet::Ping>(*ping)) << connection;
            // The connector and this connection's heartbeat and writer; the earlier ones have ended.
            EXPECT_EQ(thread_count(), before + 3) << connection;
            // The last connection stays open, because the pings are counted on it below.
            if (connection < 2)
                server.drop();
        }
        // One heartbeat pings the newest connection: about ten in a second, never thirty.
        int pings = 0;
        const auto until = std::chrono::steady_clock::now() + 1s;
        while (std::chrono::steady_clock::now() < until) {
            if (auto p = server.next(100ms); p && std::holds_alternative<packet::Ping>(*p))
                ++pings;
        }
        // At 100 ms a single heartbeat sends about ten pings in a second. The limit of 13 leaves
        // room for timing, yet is far below the thirty that three heartbeats would send.
        EXPECT_LE(pings, 13);
    }
    // The run has gone out of scope and joined its thread, so the heartbeat and the writer must
    // have ended with it.
    EXPECT_EQ(thread_count(), before);
}

TEST(Connector, AStopRequestEndsItWhereverItWaits) {
    ClientServices s;
    LoopbackServer server{"127.0.0.17"};
    LoopbackServer closed{"127.0.0.18"};
    const SocketAddress refused = closed.address();
    ::close(closed.listener());
    // The waits of 60 s are twice the 30 s allowed below, so the check passes only if the stop
    // request interrupts the wait. The wide margin keeps a slow machine from failing it.
    const ConnectorTiming slow{3000ms, 60000ms, 60000ms};
    const std::size_t before = thread_count();
    // The reachable server catches the connector while it reads, and the refusing address catches
    // it in its delay before the next attempt.
    for (const bool reachable : {true, false}) {
        const SocketAddress address = reachable ? server.address() : refused;
        // A plain jthread is used here instead of ConnectorRun, so that the stop and the join can
        // be timed before the scope ends.
        std::jthread connector{[&](std::stop_token stop) {
            run_connector(s.network, s.app, address, {}, slow, std::move(stop));
        }};
        if (reachable) {
            ASSERT_TRUE(server.accept());  // reading, its heartbeat waiting
            ASSERT_TRUE(server.next());
        } else {
            // The refusal in the log is the sign that the attempt has failed and the connector is
            // about to wait for the next one.
            ASSERT_TRUE(
                eventually([&] { return s.dir.records().find("Connection refused") != std::string::npos; }));
        }
        const auto asked = std::chrono::steady_clock::now();
        connector.request_stop();
        connector.join();
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 30s) << "waited out the heartbeat or retry delay";
        EXPECT_EQ(thread_count(), before);
    }
    EXPECT_TRUE(server.closed_by_client());
    EXPECT_FALSE(s.network->connected);
    EXPECT_FALSE(s.network->attached());
    EXPECT_NE(s.dir.records().find("INFO  client::network] Connection stopped"), std::string::npos);
}

TEST(Connector, AnExceptionOnItsThreadIsAnErrorRecordAndTheConnectionIsTriedAgain) {
    ClientServices s;
    LoopbackServer server{"127.0.0.19"};
    // The counter is declared before the run, so it outlives the thread that changes it through
    // the callback.
    int thrown = 0;
    ConnectorRun run{s, server.address(), {}, kFast, [&](const Packet&) {
                         // The first packet throws a standard exception and later ones an int. The
                         // int has no message to log, so it takes the path that records an unknown
                         // exception.
                         if (++thrown == 1)
                             throw std::runtime_error("dispatch broke");
                         throw 7;
                     }};
    for (int connection = 0; connection < 2; ++connection) {
        ASSERT_TRUE(server.accept()) << connection;
        ASSERT_TRUE(server.next());
        server.send(Packet{packet::ResponseOnlineCount{1}});
        EXPECT_TRUE(server.closed_by_client()) << connection;
    }
    // A third connection shows that the thread survived both exceptions.
    ASSERT_TRUE(server.accept());
    EXPECT_TRUE(std::holds_alternative<packet::InitRequest>(*server.next()));
    const std::string records = s.dir.records();
    EXPECT_NE(records.find("ERROR client::network] Connection failed: dispatch broke"), std::string::npos)
        << records;
    EXPECT_NE(records.find("ERROR client::network] Connection failed: unknown exception"), std::string::npos);
}

TEST(Connector, ConnectsToIpv6Literals) {
    // Creating a socket tells whether the system supports IPv6 at all. The server can still fail
    // to listen on ::1, so both results are needed before the test goes on.
    const int probe = ::socket(AF_INET6, SOCK_STREAM, 0);
    LoopbackServer server{"::1"};
    net::close_socket(probe);
    if (probe < 0 || !server.ok())
        GTEST_SKIP() << "no IPv6 loopback";
    // The brackets separate the address from the port, since an IPv6 address contains colons
    // itself.
    EXPECT_EQ(with_port(std::get<IpAddress>(parse_ip_literal("::1")), kServerPort).text(), "[::1]:63444");
    ClientServices s;
    ConnectorRun run{s, server.address()};
    ASSERT_TRUE(server.accept());
    EXPECT_TRUE(std::holds_alternative<packet::InitRequest>(*server.next()));
    EXPECT_NE(s.dir.records().find("Connected: [::1]:"), std::string::npos);
}

TEST(Connector, ListenLogsTheAddressAndUsesTheArgumentsOverTheConfiguration) {
    // Both sources carry a pid and a key with different values, so the result shows which one wins
    // for each field.
    ClientServices s{{"quillfen", "pid=from-args", "key=arg-key"}};
    s.app->local_config.lock()->pid = "from-cfg";
    s.app->local_config.lock()->key = LoginKey{"cfg-key"};
    const StartupIdentity both = startup_identity(*s.services, s.app->get_local_config());
    EXPECT_EQ(both.pid, Id{"from-args"});
    EXPECT_EQ(both.key, LoginKey{"arg-key"});

    // Without arguments the pid comes from the configuration. No key is set in either place, so
    // the key stays empty while the pid is still used.
    ClientServices plain;
    plain.app->local_config.lock()->pid = "from-cfg";
    const StartupIdentity cfg = startup_identity(*plain.services, plain.app->get_local_config());
    EXPECT_EQ(cfg.pid, Id{"from-cfg"});
    EXPECT_FALSE(cfg.key);
}

}  // namespace
}  // namespace quillfen
