/*
 * Checks the manager's initial state and its sending, with a socket pair standing in for a server.
 * Each test builds its own manager; the sending tests attach a pair to it, send through the
 * manager and compare what the pair received. Without an attached pair, a send must report failure
 * and leave nothing behind.
 */
#include "network/network_manager.hpp"

#include <gtest/gtest.h>

#include <string>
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
    EXPECT_FALSE(network->attached());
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
    // One send call per packet; comparing the whole list afterwards catches a lost, repeated or
    // reordered packet as well as a changed field.
    for (const auto& p : sent)
        network->send(p);
    EXPECT_EQ(pair.received(), sent);
}

TEST(NetworkManager, SendWithoutConnectionDropsThePacketSilently) {
    ScratchDir dir;
    auto network = make_network();
    EXPECT_FALSE(network->send(packet::Ping{1}));
    // The false return is the caller's only sign here: the records must hold no "Error" text for
    // it.
    EXPECT_EQ(dir.records().find("Error"), std::string::npos);
    // A connection made later does not receive the dropped packet.
    SocketPair pair;
    pair.attach(*network);
    network->send(packet::Ping{2});
    // Had Ping 1 been kept for later, it would appear in this list too, and the exact comparison
    // would fail.
    EXPECT_EQ(pair.received(), (std::vector<Packet>{packet::Ping{2}}));
}

}  // namespace
}  // namespace quillfen
