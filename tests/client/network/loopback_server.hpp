// loopback_server: a small game server for the connection tests, on a real loopback TCP
// socket: accepts one connection at a time, cuts the client's frames with the frame
// cutter and keeps the decoded packets in arrival order (per connection), and sends
// packets or raw bytes back. Everything blocks with a time limit, so a broken client
// fails the test instead of hanging it.
#pragma once

#include <arpa/inet.h>   // inet_pton
#include <netinet/in.h>  // sockaddr_in
#include <poll.h>        // waiting with a limit
#include <sys/socket.h>  // sockets
#include <unistd.h>      // close

#include <chrono>    // limits
#include <cstdint>   // bytes
#include <optional>  // packets
#include <span>      // byte runs
#include <string>    // addresses
#include <vector>    // packets and bytes

#include "core/files/server_address.hpp"
#include "messages/packet.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_cutter.hpp"

namespace quillfen::testing {

using namespace std::chrono_literals;

class LoopbackServer {
  public:
    // Listens on the address (e.g. "127.0.0.7", "::1") on a free port.
    explicit LoopbackServer(const std::string& ip = "127.0.0.1", int backlog = 8) {
        auto parsed = parse_ip_literal(ip);
        address_ = with_port(std::get<IpAddress>(parsed), 0);
        listener_ = ::socket(address_.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ok_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address_.storage), address_.length) == 0 &&
              ::listen(listener_, backlog) == 0;
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &length);
        const auto port = bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                      : reinterpret_cast<sockaddr_in*>(&bound)->sin_port;
        address_ = with_port(address_.ip, ntohs(port));
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        drop();
        ::close(listener_);
    }

    bool ok() const { return ok_; }
    const SocketAddress& address() const { return address_; }

    // Accepts the next connection within the limit; false when none came.
    bool accept(std::chrono::milliseconds limit = 5s) {
        if (!wait_readable(listener_, limit))
            return false;
        drop();
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        cutter_.reset();
        pending_.clear();
        return client_ >= 0;
    }

    // The next packet of the current connection, or nothing when none came in time or it closed.
    std::optional<Packet> next(std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (pending_.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !wait_readable(client_, left))
                return std::nullopt;
            std::uint8_t chunk[4096];
            const ssize_t n = ::recv(client_, chunk, sizeof chunk, 0);
            if (n <= 0)
                return std::nullopt;
            cutter_.feed(std::span{chunk, static_cast<std::size_t>(n)});
            for (;;) {
                auto cut = cutter_.next();
                const auto* frame = std::get_if<protocol::Frame>(&cut);
                if (!frame)
                    break;
                auto decoded = protocol::BinCode::decode_body(frame->body);
                if (!decoded)
                    continue;
                std::vector<Packet> packets = std::move(decoded).value();
                pending_.insert(pending_.end(), packets.begin(), packets.end());
            }
        }
        Packet p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        return p;
    }

    // The next packet that is not a Ping.
    std::optional<Packet> next_not_ping(std::chrono::milliseconds limit = 5s) {
        for (;;) {
            auto p = next(limit);
            if (!p || !std::holds_alternative<packet::Ping>(*p))
                return p;
        }
    }

    // True when the client closed the current connection within the limit.
    bool closed_by_client(std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !wait_readable(client_, left))
                return false;
            std::uint8_t chunk[4096];
            const ssize_t n = ::recv(client_, chunk, sizeof chunk, 0);
            if (n <= 0)
                return true;
        }
    }

    void send(const std::vector<Packet>& packets) { send_bytes(protocol::BinCode{}.encode(packets)); }
    void send(const Packet& packet) { send(std::vector<Packet>{packet}); }
    void send_bytes(std::span<const std::uint8_t> bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
    }

    // Closes the current connection.
    void drop() {
        if (client_ >= 0)
            ::close(client_);
        client_ = -1;
    }

    int listener() const { return listener_; }

  private:
    static bool wait_readable(int fd, std::chrono::milliseconds limit) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(limit.count())) > 0;
    }

    SocketAddress address_;
    int listener_ = -1;
    int client_ = -1;
    bool ok_ = false;
    protocol::FrameCutter cutter_;
    std::vector<Packet> pending_;
};

// An 8-byte big-endian frame header announcing `length` body bytes.
inline std::vector<std::uint8_t> frame_header(std::uint64_t length) {
    std::vector<std::uint8_t> out(8);
    for (int i = 7; i >= 0; --i, length >>= 8)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length & 0xFF);
    return out;
}

}  // namespace quillfen::testing
