// What receiving costs in memory: each input whose lists are small on the wire and large in
// memory, and large messages that do decode, go from a socket through the read loop into
// dispatch in a fresh process (this test program run again for one case), and that
// process's peak resident memory stays under the client's bound.
#include <sys/socket.h>  // socketpair
#include <sys/wait.h>    // the child's status
#include <unistd.h>      // fork, exec

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/scene_inboxes.hpp"
#include "network/client_services.hpp"
#include "network/read_loop.hpp"
#include "network/socket_io.hpp"
#include "network/zlib_bytes.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_layout.hpp"
#include "support/amplified_lists.hpp"

namespace quillfen::net {
namespace {

using ByteList = std::vector<std::uint8_t>;

// The most a client process may hold at any time while it receives one of these.
constexpr std::uint64_t kReceivePeakLimit = test::kAmplifiedPeakLimit;
// Names the case a child process runs; unset in the parent.
constexpr const char* kCaseVariable = "QUILLFEN_RECEIVE_PEAK_CASE";
constexpr const char* kOutVariable = "QUILLFEN_RECEIVE_PEAK_OUT";

// A frame (header included) around a body.
ByteList frame_of(const ByteList& body) {
    ByteList frame(protocol::kFrameHeaderSize);
    protocol::write_be64(frame, body.size());
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

ByteList frame_of(const Packet& packet) {
    return protocol::BinCode{}.encode(std::vector<Packet>{packet});
}

// The streams the cases send: what a misbehaving or a very large server sends.
struct ReceiveCase {
    std::string name;
    std::function<ByteList()> make;  // the stream the server sends
    std::uint64_t limit = kReceivePeakLimit;
};

// Mutations in the list that fits the decode budget.
constexpr std::size_t kFittingMutations = 300'000;

std::vector<ReceiveCase> receive_cases() {
    std::vector<ReceiveCase> out;
    std::vector<std::string> names;
    test::for_each_amplified(64, [&](const test::AmplifiedInput& input) { names.push_back(input.name); });
    for (const std::string& name : names) {
        out.push_back(
            {name, [name] {
                 ByteList stream;
                 test::for_each_amplified(std::size_t{16} << 20, [&](const test::AmplifiedInput& input) {
                     if (input.name != name)
                         return;
                     switch (input.as) {
                         case test::AmplifiedAs::FrameBody:
                             stream = frame_of(input.bytes);
                             break;
                         case test::AmplifiedAs::Inventory:
                             stream = frame_of(
                                 Packet{packet::InventoryOnUpdateCompressed{testing::zlib_of(input.bytes)}});
                             break;
                         case test::AmplifiedAs::MarketLots:
                             stream = frame_of(
                                 Packet{packet::MarketResponseCompressed{testing::zlib_of(input.bytes)}});
                             break;
                     }
                 });
                 return stream;
             }});
    }
    // A match's mutation list as long as the decode budget takes, while a match is on: it
    // is held once, moved from the decoded frame into the match's inbox, never copied.
    out.push_back({"mutations that fit",
                   [] {
                       GameFoundMessage found;
                       found.id = Id{"match"};
                       ByteList stream = frame_of(Packet{packet::GameFound{found}});
                       packet::GameStateMutation mutations;
                       mutations.mutations.assign(kFittingMutations,
                                                  GameMutation{mutation::DestroyCard{Id{"c"}}});
                       const ByteList more = frame_of(Packet{mutations});
                       stream.insert(stream.end(), more.begin(), more.end());
                       return stream;
                   },
                   kFittingMutations * sizeof(GameMutation) * 3 / 2});
    // A catalogue far above any real one, whose cards are kept.
    out.push_back({"catalogue that fits", [] {
                       packet::ServerSettings settings;
                       for (int i = 0; i < 100'000; ++i) {
                           Card card;
                           card.id = "card number " + std::to_string(i) + " of a very large catalogue";
                           settings.settings.cards.push_back(std::move(card));
                       }
                       return frame_of(Packet{settings});
                   }});
    return out;
}

// The process's peak resident memory in bytes (VmHWM, since the last reset), 0 where it
// is not known.
std::uint64_t peak_resident() {
    std::ifstream status{"/proc/self/status"};
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

// The child: receives the stream of one case on a fresh connection, then reports its peak.
TEST(ReceivePeakChild, RunsOneCase) {
    const char* name = std::getenv(kCaseVariable);
    if (name == nullptr)
        GTEST_SKIP() << "run by ReceivePeak for one case";
    ByteList stream;
    for (const ReceiveCase& c : receive_cases()) {
        if (c.name == name)
            stream = c.make();
    }
    ASSERT_FALSE(stream.empty()) << name;
    testing::ClientServices s;
    // The peak from here on: what receiving adds to the process as it stands.
    std::ofstream{"/proc/self/clear_refs"} << "5";
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    std::thread server{[&] {
        // The stream's own memory is the server's: gone before the client decodes much.
        EXPECT_EQ(send_all(fds[1], stream), 0);
        ByteList{}.swap(stream);
        ::shutdown(fds[1], SHUT_WR);
    }};
    run_read_loop(fds[0], [&](auto&& p) { s.network->on_server_message(std::forward<decltype(p)>(p)); });
    server.join();
    close_socket(fds[0]);
    close_socket(fds[1]);
    std::ofstream{std::getenv(kOutVariable)} << peak_resident();
}

// Runs this program again for the case and returns the child's peak.
std::uint64_t child_peak(const std::string& name) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("quillfen_receive_peak_" + std::to_string(::getpid()));
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kCaseVariable, name.c_str(), 1);
        ::setenv(kOutVariable, out.string().c_str(), 1);
        ::execl("/proc/self/exe", "quillfen_client_tests", "--gtest_filter=ReceivePeakChild.RunsOneCase",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    std::uint64_t peak = 0;
    std::ifstream{out} >> peak;
    std::filesystem::remove(out);
    return peak;
}

TEST(ReceivePeak, EveryInputStaysUnderTheClientsBound) {
    for (const ReceiveCase& c : receive_cases()) {
        const std::uint64_t peak = child_peak(c.name);
        EXPECT_GT(peak, 0u) << c.name;
        EXPECT_LT(peak, c.limit) << c.name << ": " << (peak >> 20) << " MiB";
        std::printf("receive peak, %s: %llu MiB\n", c.name.c_str(),
                    static_cast<unsigned long long>(peak >> 20));
    }
}

}  // namespace
}  // namespace quillfen::net
