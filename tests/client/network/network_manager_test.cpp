#include "network/network_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/scratch_dir.hpp"
#include "network/socket_pair.hpp"
#include "protocol/bincode.hpp"

namespace quillfen {
namespace {

using testing::ScratchDir;
using testing::SocketPair;

std::shared_ptr<NetworkManager> make_network() {
    return std::make_shared<NetworkManager>(ServiceContainer::create({"prog"}));
}

TEST(NetworkManager, StartsDisconnectedAndAllowedToReconnect) {
    auto network = make_network();
    EXPECT_EQ(network->socket->snapshot(), kNoSocket);
    EXPECT_EQ(network->ping.load(), 0);
    EXPECT_EQ(network->attempts.load(), 0);
    EXPECT_TRUE(network->reconnect.load());
    EXPECT_FALSE(network->connected.load());
    EXPECT_NE(network->services, nullptr);
}

TEST(NetworkManager, SendFramesEachPacketAlone) {
    ScratchDir dir;
    auto network = make_network();
    SocketPair pair;
    pair.attach(*network);
    const std::vector<Packet> sent = {
        packet::Ping{1234567890123},
        packet::GameRequest{},
        packet::GameBotRequest{Rarity::Legendary},
        packet::MarketRequest{MarketFilter{3, MarketSort::NoSort, SortDirection::Asc, std::string{"fire"}}},
        packet::RequestInventoryCardToBackpack{"fire_dragon", Rarity::Epic},
    };
    for (const auto& p : sent)
        network->send(p);
    EXPECT_EQ(pair.received(), sent);
}

TEST(NetworkManager, SendWithoutConnectionDropsThePacketSilently) {
    ScratchDir dir;
    auto network = make_network();
    network->send(packet::Ping{1});
    EXPECT_EQ(dir.records().find("Error"), std::string::npos);
    // A connection made later does not receive the dropped packet.
    SocketPair pair;
    pair.attach(*network);
    network->send(packet::Ping{2});
    EXPECT_EQ(pair.received(), (std::vector<Packet>{packet::Ping{2}}));
}

TEST(NetworkManager, FailedSendIsLoggedAndDoesNotStopTheProcess) {
    ScratchDir dir;
    auto network = make_network();
    SocketPair pair;
    pair.attach(*network);
    pair.close_peer();
    network->send(packet::Ping{3});
    network->send(packet::Ping{4});
    EXPECT_NE(dir.records().find("ERROR client::network] Error sending message: "), std::string::npos)
        << dir.records();
}

TEST(NetworkManager, ConcurrentSendersNeverInterleaveFrames) {
    auto network = make_network();
    SocketPair pair;
    pair.attach(*network);
    constexpr int kEach = 200;
    std::vector<Packet> got;
    auto sender = [&](std::int64_t base) {
        for (int i = 0; i < kEach; ++i)
            network->send(packet::Ping{base + i});
    };
    // Drain while sending, so the socket buffer never fills and blocks the senders.
    std::thread a{sender, 0};
    std::thread b{sender, 100000};
    while (got.size() < 2 * kEach) {
        for (auto& p : pair.received())
            got.push_back(std::move(p));
    }
    a.join();
    b.join();
    std::int64_t next_a = 0;
    std::int64_t next_b = 100000;
    for (const auto& p : got) {
        const auto time = std::get<packet::Ping>(p).time;
        if (time < 100000) {
            EXPECT_EQ(time, next_a++);
        } else {
            EXPECT_EQ(time, next_b++);
        }
    }
}

}  // namespace
}  // namespace quillfen
