// NetworkManager::send on real loopback connections: whole frames despite interrupted
// (partial) writes and concurrent senders, no SIGPIPE after the peer left, and the send
// time-out against a peer that stops reading.
#include <gtest/gtest.h>

#include <pthread.h>     // signalling the sender
#include <sys/socket.h>  // buffer sizes

#include <atomic>
#include <csignal>
#include <thread>

#include "client_services.hpp"
#include "loopback_server.hpp"
#include "network/socket_io.hpp"

namespace quillfen {
namespace {

using namespace std::chrono_literals;
using testing::ClientServices;
using testing::LoopbackServer;

// A connected pair: the client end stored in the manager's cell as the connector would.
int connect_into(NetworkManager& network, LoopbackServer& server) {
    const int fd = std::get<int>(net::connect_with_timeout(server.address(), 1000ms));
    EXPECT_TRUE(server.accept());
    network.socket->assign(fd);
    return fd;
}

Packet big_title(char fill, std::size_t size) {
    return packet::ServerTitleMessage{ServerMessageType::Info, std::string(size, fill)};
}

void on_usr1(int) {}

TEST(Send, WritesTheWholeFrameWhenWritesAreInterrupted) {
    ClientServices s;
    LoopbackServer server{"127.0.0.11"};
    connect_into(*s.network, server);
    struct sigaction action {};
    action.sa_handler = on_usr1;  // no SA_RESTART: a blocked write returns what it wrote
    struct sigaction saved {};
    ::sigaction(SIGUSR1, &action, &saved);

    const Packet big = big_title('q', 8u << 20);
    std::atomic<bool> done{false};
    std::thread sender{[&] {
        s.network->send(big);
        done = true;
    }};
    const pthread_t target = sender.native_handle();
    std::thread interrupter{[&] {
        while (!done) {
            ::pthread_kill(target, SIGUSR1);
            std::this_thread::sleep_for(1ms);
        }
    }};
    std::this_thread::sleep_for(100ms);  // the client's buffers fill before the server reads
    const auto got = server.next(10s);
    sender.join();
    interrupter.join();
    ::sigaction(SIGUSR1, &saved, nullptr);
    EXPECT_EQ(got, big);
    EXPECT_NE(s.network->socket->snapshot(), kNoSocket);
}

TEST(Send, FramesOfConcurrentSendersArriveWholeOneAfterTheOther) {
    ClientServices s;
    LoopbackServer server{"127.0.0.12"};
    connect_into(*s.network, server);
    constexpr int kEach = 150;
    auto run = [&](char fill) {
        for (int i = 0; i < kEach; ++i)
            s.network->send(big_title(fill, 3000 + static_cast<std::size_t>(i)));
    };
    std::thread a{run, 'a'}, b{run, 'b'};
    // Each sender's frames arrive whole and in its own order (its i-th is 3000 + i long).
    std::size_t as = 0, bs = 0;
    for (int i = 0; i < 2 * kEach; ++i) {
        auto p = server.next();
        ASSERT_TRUE(p) << i;
        const std::string& text = std::get<packet::ServerTitleMessage>(*p).text;
        std::size_t& seen = text.front() == 'a' ? as : bs;
        EXPECT_EQ(text.size(), 3000 + seen) << i;
        EXPECT_EQ(text.find_first_not_of(text.front()), std::string::npos);
        ++seen;
    }
    a.join();
    b.join();
    EXPECT_EQ(as, std::size_t{kEach});
    EXPECT_EQ(bs, std::size_t{kEach});
}

TEST(Send, APeerThatLeftGivesAnErrorRecordNotASignal) {
    ASSERT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL);  // a raised SIGPIPE would end the test
    ClientServices s;
    LoopbackServer server{"127.0.0.13"};
    connect_into(*s.network, server);
    server.drop();
    for (int i = 0; i < 100 && s.network->socket->snapshot() != kNoSocket; ++i) {
        s.network->send(Packet{packet::Ping{i}});
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(s.network->socket->snapshot(), kNoSocket);
    EXPECT_NE(s.dir.records().find("ERROR client::network] Error sending message: "), std::string::npos);
}

TEST(Send, GivesUpOnAPeerThatStopsReadingAndEndsTheConnection) {
    ClientServices s;
    LoopbackServer server{"127.0.0.14"};
    const int fd = connect_into(*s.network, server);
    int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ASSERT_TRUE(net::set_send_timeout(fd, 300ms));
    const auto started = std::chrono::steady_clock::now();
    s.network->send(big_title('x', 32u << 20));  // far more than both buffers hold
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(s.network->socket->snapshot(), kNoSocket);
    EXPECT_NE(s.dir.records().find("ERROR client::network] Error sending message: send timed out"),
              std::string::npos)
        << s.dir.records();
    EXPECT_TRUE(server.closed_by_client(10s));
}

}  // namespace
}  // namespace quillfen
