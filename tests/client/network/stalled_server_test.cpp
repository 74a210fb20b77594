// The frame loop against a server that accepts and then stops reading, in a real window:
// the frames go on while the heartbeat keeps sending and the player enters the market.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "client_services.hpp"
#include "core/app/frame_loop.hpp"
#include "loopback_server.hpp"
#include "network/connector.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using namespace std::chrono_literals;
using testing::ClientServices;
using testing::LoopbackServer;

using StalledServerTest = test::WindowTest;

// Occurrences of needle in text.
std::size_t count_of(const std::string& text, std::string_view needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

TEST_F(StalledServerTest, TheWindowKeepsDrawingWhileHeartbeatsAndAMarketRequestGoUnread) {
    ClientServices s;
    s.network->send_timeout = 120s;  // the connection outlives the test: only the buffers fill
    LoopbackServer server{"127.0.0.21"};
    std::jthread connector{[&](std::stop_token stop) {
        run_connector(s.network, s.app, server.address(), {}, ConnectorTiming{1000ms, 10000ms, 20ms},
                      std::move(stop));
    }};
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(testing::eventually([&] { return s.network->attached(); }));
    // The server reads nothing from now on. Fill every buffer on the way and the queue, to
    // the last byte a frame can take, until the writer is stuck.
    const Packet big = packet::Chat{Id{"g"}, ChatMessage{Id{"p"}, 0, std::string(64u << 10, 'z')}};
    const Packet smallest = packet::RequestOnlineCount{};
    auto fill = [&] {
        int queued = 0;
        while (s.network->send(big))
            ++queued;
        while (s.network->send(smallest))
            ++queued;
        return queued;
    };
    int idle_fills = 0;
    ASSERT_TRUE(testing::eventually([&] { return (fill() == 0 ? ++idle_fills : idle_fills = 0) >= 3; }, 30s));

    s.app->set_main_menu();
    int frames = 0;
    int market_visits = 0;
    // Every 10th frame the player enters the market (its request is refused) and leaves.
    EXPECT_TRUE(testing::eventually(
        [&] {
            if (frames % 10 == 0) {
                fill();
                s.app->set_app_state(app_state::Market{});
                s.app->set_main_menu();
                ++market_visits;
            }
            run_frame(*s.app);
            return ++frames >= 300;
        },
        60s))
        << frames << " frames drawn";
    const std::string records = s.dir.records();
    EXPECT_GE(count_of(records, "MarketRequest of "), static_cast<std::size_t>(market_visits));
    EXPECT_GE(count_of(records, "Ping of "), std::size_t{10}) << "the heartbeat stopped";
    EXPECT_TRUE(s.network->connected);
}

}  // namespace
}  // namespace quillfen
