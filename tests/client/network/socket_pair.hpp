// socket_pair: a connected pair of stream sockets for tests of what the client sends. One
// end is attached to NetworkManager as its connection; the test reads the other end (once
// the writer has written out what was queued) and cuts and decodes the frames that
// arrived, as the server would.
#pragma once

#include <fcntl.h>       // non-blocking reads
#include <sys/socket.h>  // socketpair
#include <unistd.h>      // close

#include <array>    // read chunks
#include <cerrno>   // EAGAIN
#include <cstdint>  // bytes
#include <variant>  // cut results
#include <vector>   // packets

#include <gtest/gtest.h>

#include "messages/packet.hpp"
#include "network/network_manager.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_cutter.hpp"

namespace quillfen::testing {

class SocketPair {
  public:
    SocketPair() {
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_), 0);
        ::fcntl(fds_[1], F_SETFL, ::fcntl(fds_[1], F_GETFL) | O_NONBLOCK);
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
    ~SocketPair() {
        if (network_ != nullptr)
            network_->detach();
        for (int fd : fds_) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    // Gives the client's end to the connection service (it stays owned by the pair).
    void attach(NetworkManager& network) {
        network_ = &network;
        network.attach(fds_[0]);
    }
    // Closes the server's end, so the client's next write fails.
    void close_peer() {
        ::close(fds_[1]);
        fds_[1] = -1;
    }

    // Every packet that arrived since the last call, frame by frame; a frame that does not
    // decode fails the test.
    std::vector<Packet> received() {
        if (network_ != nullptr) {
            EXPECT_TRUE(network_->flush()) << "the writer did not write out the queue";
        }
        std::array<std::uint8_t, 4096> chunk{};
        for (;;) {
            const ssize_t n = ::read(fds_[1], chunk.data(), chunk.size());
            if (n <= 0)
                break;
            cutter_.feed(std::span{chunk.data(), static_cast<std::size_t>(n)});
        }
        std::vector<Packet> out;
        for (;;) {
            protocol::Cut cut = cutter_.next();
            auto* frame = std::get_if<protocol::Frame>(&cut);
            if (frame == nullptr)
                break;
            auto packets = protocol::BinCode::decode_body(frame->body);
            EXPECT_TRUE(packets.ok());
            if (packets.ok()) {
                EXPECT_EQ(packets.value().size(), 1u) << "one packet per frame";
                for (auto& p : packets.value())
                    out.push_back(std::move(p));
            }
        }
        EXPECT_EQ(cutter_.buffered(), 0u) << "a partial frame arrived";
        return out;
    }

  private:
    int fds_[2] = {-1, -1};
    NetworkManager* network_ = nullptr;
    protocol::FrameCutter cutter_;
};

}  // namespace quillfen::testing
