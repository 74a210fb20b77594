// The read loop on a real loopback connection: frames split across receives and batched
// in one, a frame that does not decode, the server closing, and a header over the limit.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/scratch_dir.hpp"
#include "loopback_server.hpp"
#include "network/read_loop.hpp"
#include "network/socket_io.hpp"

namespace quillfen::net {
namespace {

using namespace std::chrono_literals;
using quillfen::testing::LoopbackServer;
using quillfen::testing::ScratchDir;

struct Reading {
    LoopbackServer server{"127.0.0.10"};
    int fd = -1;
    std::vector<Packet> got;
    ReadEnd end{};
    std::thread reader;

    Reading() {
        fd = std::get<int>(connect_with_timeout(server.address(), 1000ms));
        server.accept();
        reader =
            std::thread{[this] { end = run_read_loop(fd, [this](const Packet& p) { got.push_back(p); }); }};
    }
    ReadEnd finish() {
        reader.join();
        close_socket(fd);
        return end;
    }
};

TEST(ReadLoop, DispatchesEveryPacketInOrderWhateverTheReceivesCut) {
    ScratchDir dir;
    Reading r;
    const std::vector<Packet> batch{packet::Pong{1}, packet::ResponseOnlineCount{2}};
    std::vector<std::uint8_t> bytes = protocol::BinCode{}.encode(batch);
    // A frame whose body does not decode (tag 64), between good ones.
    const std::vector<std::uint8_t> bad{0, 0, 0, 0, 0, 0, 0, 17, 0, 0, 0, 0, 0,
                                        0, 0, 1, 0, 0, 0, 0, 0,  0, 0, 1, 64};
    bytes.insert(bytes.end(), bad.begin(), bad.end());
    const std::vector<std::uint8_t> last = protocol::BinCode{}.encode(std::vector<Packet>{packet::Pong{3}});
    bytes.insert(bytes.end(), last.begin(), last.end());
    // Byte by byte at first (a header split over receives), then the rest at once.
    for (std::size_t i = 0; i < 11; ++i) {
        r.server.send_bytes(std::span{&bytes[i], 1});
        std::this_thread::sleep_for(2ms);
    }
    r.server.send_bytes(std::span{bytes}.subspan(11));
    r.server.drop();
    EXPECT_EQ(r.finish(), ReadEnd::Closed);
    EXPECT_EQ(r.got, (std::vector<Packet>{packet::Pong{1}, packet::ResponseOnlineCount{2}, packet::Pong{3}}));
    EXPECT_NE(dir.records().find("Error decoding packet"), std::string::npos);
    EXPECT_NE(dir.records().find("TRACE common::protocol] Force disconnected"), std::string::npos);
}

TEST(ReadLoop, GivesUpOnAHeaderOverTheLimit) {
    ScratchDir dir;
    Reading r;
    r.server.send(Packet{packet::Pong{1}});
    r.server.send_bytes(quillfen::testing::frame_header(protocol::kMaxFrameBody + 1));
    // The connection stays open on the server's side: the loop itself must stop.
    EXPECT_EQ(r.finish(), ReadEnd::Oversized);
    EXPECT_EQ(r.got, std::vector<Packet>{packet::Pong{1}});
    EXPECT_NE(
        dir.records().find("ERROR common::protocol] Frame of 67108865 bytes is over the limit of 67108864"),
        std::string::npos)
        << dir.records();
}

}  // namespace
}  // namespace quillfen::net
