// test_client: a small client of the test server for the tests, built on the frame layer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "messages/packet.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_cutter.hpp"
#include "recorder.hpp"
#include "scenario.hpp"
#include "server.hpp"
#include "socket.hpp"

namespace quillfen::test_server::testing {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Connects to a loopback address; an empty socket when refused.
inline Socket connect_to(const std::string& address, std::uint16_t port) {
    const bool v6 = address.find(':') != std::string::npos;
    Socket s{::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0)};
    set_socket_flags(s.fd());
    int rc = -1;
    if (v6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(port);
        inet_pton(AF_INET6, address.c_str(), &a.sin6_addr);
        rc = ::connect(s.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        inet_pton(AF_INET, address.c_str(), &a.sin_addr);
        rc = ::connect(s.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (rc != 0)
        s.close();
    return s;
}

// The client side of one connection: writes bytes or packets, cuts the frames it reads.
class TestClient {
  public:
    TestClient(const std::string& address, std::uint16_t port) : socket_(connect_to(address, port)) {}

    bool connected() const { return socket_.is_open(); }
    void send(const Bytes& bytes) { socket_.send_all(bytes); }
    void send(const Packet& p) { send(protocol::BinCode{}.encode(std::span<const Packet>(&p, 1))); }

    // Receives once (waiting at most the limit); the bytes, or nothing when none came.
    // Sets closed() when the server ended the connection.
    std::optional<Bytes> receive_chunk(std::chrono::milliseconds limit = 3000ms) {
        if (!socket_.wait_readable(limit))
            return std::nullopt;
        std::array<std::uint8_t, 65536> buf{};
        const long n = socket_.receive(buf);
        if (n <= 0) {
            closed_ = true;
            return std::nullopt;
        }
        ++receives_;
        return Bytes(buf.begin(), buf.begin() + n);
    }

    // The next cut of the stream: a frame's body, Oversized, or NeedMore when nothing
    // complete came within the limit (or the connection closed).
    std::variant<protocol::NeedMore, Bytes, protocol::Oversized> next_frame(
        std::chrono::milliseconds limit = 3000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            auto cut = cutter_.next();
            if (auto* f = std::get_if<protocol::Frame>(&cut))
                return Bytes(f->body.begin(), f->body.end());
            if (auto* o = std::get_if<protocol::Oversized>(&cut))
                return *o;
            const auto now = std::chrono::steady_clock::now();
            if (closed_ || now >= deadline)
                return protocol::NeedMore{};
            auto chunk = receive_chunk(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
            if (chunk)
                cutter_.feed(*chunk);
        }
    }

    // The packets of the next frame (empty when none came or it did not decode).
    std::vector<Packet> next_packets(std::chrono::milliseconds limit = 3000ms) {
        auto cut = next_frame(limit);
        if (auto* body = std::get_if<Bytes>(&cut)) {
            auto decoded = protocol::BinCode::decode_body(*body);
            if (decoded)
                return decoded.value();
        }
        return {};
    }

    // The next packet, reading frames as needed.
    std::optional<Packet> next_packet(std::chrono::milliseconds limit = 3000ms) {
        if (pending_.empty()) {
            auto ps = next_packets(limit);
            pending_.insert(pending_.end(), ps.begin(), ps.end());
        }
        if (pending_.empty())
            return std::nullopt;
        Packet p = pending_.front();
        pending_.erase(pending_.begin());
        return p;
    }

    // True once the server's end of the connection was seen.
    bool closed() const { return closed_; }
    // Waits until the server closes the connection (true) or the limit passes.
    bool wait_closed(std::chrono::milliseconds limit = 3000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!closed_ && std::chrono::steady_clock::now() < deadline) {
            if (auto c = receive_chunk(50ms))
                cutter_.feed(*c);
        }
        return closed_;
    }
    int receives() const { return receives_; }
    protocol::FrameCutter& cutter() { return cutter_; }

  private:
    Socket socket_;
    protocol::FrameCutter cutter_;
    std::vector<Packet> pending_;
    bool closed_ = false;
    int receives_ = 0;
};

// An in-process server on a free port, run on its own thread.
class RunningServer {
  public:
    explicit RunningServer(Scenario scenario, const std::string& address = "127.0.0.1")
        : address_(address), server_(address, 0, std::move(scenario), recorder_) {
        if (server_.is_open())
            thread_ = std::thread([this] { server_.run(); });
    }
    ~RunningServer() {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    bool is_open() const { return server_.is_open(); }
    TestClient connect() { return TestClient(address_, server_.port()); }
    Server& server() { return server_; }
    Recorder& recorder() { return recorder_; }

    // Waits until the recorder holds at least n lines; returns them.
    std::vector<std::string> lines(std::size_t n, std::chrono::milliseconds limit = 3000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        auto l = recorder_.lines();
        while (l.size() < n && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
            l = recorder_.lines();
        }
        return l;
    }

  private:
    std::string address_;
    Recorder recorder_;
    Server server_;
    std::thread thread_;
};

// A frame of one packet, with the header, count and length written out by hand.
inline Bytes golden_frame(std::initializer_list<std::uint8_t> packet) {
    const auto n = static_cast<std::uint8_t>(packet.size());
    Bytes f = {0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(16 + n), 0, 0, 0, 0, 0, 0, 0, 1, 0,
               0, 0, 0, 0, 0, 0, n};
    for (const std::uint8_t b : packet)
        f.push_back(b);
    return f;
}

// A scenario from JSON text that must parse.
inline Scenario scenario_of(const std::string& json) {
    auto parsed = parse_scenario(json);
    if (auto* e = std::get_if<std::string>(&parsed))
        throw std::runtime_error(*e);
    return std::get<Scenario>(parsed);
}

}  // namespace quillfen::test_server::testing
