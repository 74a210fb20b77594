// NetworkManager::send on real loopback connections: whole frames despite interrupted
// (partial) writes and concurrent senders, no SIGPIPE after the peer left, the send
// time-out against a peer that stops reading, and a full queue refusing sends at once.
#include <gtest/gtest.h>

#include <pthread.h>     // signalling the sender
#include <sys/socket.h>  // buffer sizes

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include "client_services.hpp"
#include "loopback_server.hpp"
#include "network/socket_io.hpp"
#include "protocol/bincode.hpp"

namespace quillfen {
namespace {

using namespace std::chrono_literals;
using testing::ClientServices;
using testing::LoopbackServer;

// A connected pair: the client end attached to the manager as the connector would; the
// end is closed with the connection.
struct Connection {
    Connection(NetworkManager& network, LoopbackServer& server)
        : network(network), fd(std::get<int>(net::connect_with_timeout(server.address(), 1000ms))) {
        EXPECT_TRUE(server.accept());
    }
    ~Connection() {
        network.detach();
        net::close_socket(fd);
    }
    void attach() { network.attach(fd); }
    NetworkManager& network;
    const int fd;
};

Packet big_title(char fill, std::size_t size) {
    return packet::ServerTitleMessage{ServerMessageType::Info, std::string(size, fill)};
}

void on_usr1(int) {}

TEST(Send, WritesTheWholeFrameWhenWritesAreInterrupted) {
    ClientServices s;
    LoopbackServer server{"127.0.0.11"};
    const Connection connection{*s.network, server};
    struct sigaction action {};
    action.sa_handler = on_usr1;  // no SA_RESTART: a blocked write returns what it wrote
    struct sigaction saved {};
    ::sigaction(SIGUSR1, &action, &saved);

    const Packet big = big_title('q', 8u << 20);
    const std::vector<std::uint8_t> frame = protocol::BinCode{}.encode(std::span{&big, 1});
    std::atomic<bool> done{false};
    std::atomic<int> error{-1};
    std::thread sender{[&] {
        error = net::send_all(connection.fd, frame);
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
    EXPECT_EQ(error, 0);
}

TEST(Send, FramesOfConcurrentSendersArriveWholeOneAfterTheOther) {
    ClientServices s;
    LoopbackServer server{"127.0.0.12"};
    Connection connection{*s.network, server};
    connection.attach();
    constexpr int kEach = 150;
    auto run = [&](char fill) {
        for (int i = 0; i < kEach; ++i)
            s.network->send(big_title(fill, 3000 + static_cast<std::size_t>(i)));
    };
    std::thread a{run, 'a'}, b{run, 'b'};  // both together stay inside the queue's bound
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
    Connection connection{*s.network, server};
    connection.attach();
    server.drop();
    for (int i = 0; i < 100 && s.network->attached(); ++i) {
        s.network->send(Packet{packet::Ping{i}});
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(s.network->attached());
    EXPECT_FALSE(s.network->send(Packet{packet::Ping{0}})) << "a failed connection refuses sends";
    EXPECT_NE(s.dir.records().find("ERROR client::network] Error sending message: "), std::string::npos);
}

// Against a peer that stops reading, sends return at once: they queue until the queue is
// full, then fail with a record; the writer gives up at the send time-out and ends the
// connection.
TEST(Send, APeerThatStopsReadingFillsTheQueueThenTheWriterGivesUp) {
    ClientServices s;
    LoopbackServer server{"127.0.0.14"};
    Connection connection{*s.network, server};
    int small = 4096;
    ::setsockopt(connection.fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ASSERT_TRUE(net::set_send_timeout(connection.fd, 2000ms));
    connection.attach();
    // Frames of a quarter of the bound: the socket takes at most a few, the queue four.
    const Packet quarter = big_title('x', kSendQueueBytes / 4 - 64);
    int queued = 0;
    while (s.network->send(quarter))
        ASSERT_LT(++queued, 64) << "the queue never filled";
    EXPECT_GE(queued, 3);
    EXPECT_NE(s.dir.records().find("WARN  client::network] Send queue full ("), std::string::npos)
        << s.dir.records();
    EXPECT_TRUE(s.network->attached()) << "a full queue is a refused send, not a lost connection";

    EXPECT_TRUE(testing::eventually([&] { return !s.network->attached(); }, 10s));
    EXPECT_NE(s.dir.records().find("ERROR client::network] Error sending message: send timed out"),
              std::string::npos)
        << s.dir.records();
    EXPECT_TRUE(server.closed_by_client(10s));
}

}  // namespace
}  // namespace quillfen
