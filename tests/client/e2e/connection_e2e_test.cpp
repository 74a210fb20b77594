// The built client against the scripted test server, both run for real, the client on a
// private display: each test has its own loopback address, its own copy of the program's
// directory and its own working directory. The server's record file shows what the
// client sent; the client's "log.txt" (at trace level) what it did.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/scratch_dir.hpp"
#include "e2e/e2e_fixture.hpp"

#ifdef QUILLFEN_TEST_SERVER_PATH

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::eventually;
using testing::file_text;
using testing::ScratchDir;

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The test server on a loopback address of its own and the client pointed at it.
class Session {
  public:
    Session() {
        fs::create_directories(bin());
        fs::create_directories(work());
        fs::copy_file(QUILLFEN_CLIENT_PATH, bin() / "quillfen");
        fs::permissions(bin() / "quillfen", fs::perms::owner_all);
    }
    fs::path bin() const { return dir_ / "bin"; }
    fs::path work() const { return dir_ / "work"; }
    fs::path record() const { return dir_ / "record.txt"; }
    std::string records() const { return file_text(record()); }
    std::string log() const { return file_text(work() / "log.txt"); }

    // Starts the test server on a free loopback address of ours.
    void start_server(const std::string& scenario = "") {
        server_.emplace(dir_, scenario.empty() ? std::nullopt : std::optional<std::string>{scenario});
        ASSERT_FALSE(server_->address().empty()) << "no test server";
    }
    // Starts the client at trace level and waits for its window.
    void start_client() {
        const fs::path work = this->work();
        const bool shown =
            e2e::start_windowed(
                display_, client_, {(bin() / "quillfen").string(), "server_addr=" + server_->address()},
                [work] {
                    ::setenv("LOG_LEVEL", "trace", 1);
                    if (::chdir(work.c_str()) != 0)
                        ::_exit(127);
                },
                dir_ / "client_stderr.txt") != 0;
        ASSERT_TRUE(shown) << log();
    }
    void stop_client() { client_.stop(SIGKILL); }
    bool client_running() { return client_.running(); }

  private:
    ScratchDir dir_;
    e2e::PrivateDisplay display_;
    std::optional<e2e::TestServer> server_;
    e2e::Child client_;
};

TEST(ConnectionE2e, LogsInReachesTheMenuAndCachesTheBundleAndTheLogin) {
    Session s;
    s.start_server();
    s.start_client();
    // The menu is reached when the extra Ping of that moment follows the heartbeat's first.
    ASSERT_TRUE(eventually([&] { return count_of(s.records(), " Ping(") >= 2; }, 60s))
        << s.records() << s.log();
    EXPECT_TRUE(
        eventually([&] { return fs::exists(s.bin() / "ass.crc") && fs::exists(s.work() / "cfg"); }, 5s));
    const std::string records = s.records();
    EXPECT_NE(records.find("6 InitRequest("), std::string::npos) << records;
    EXPECT_LT(records.find("6 InitRequest("), records.find("8 HandshakeRequest("));
    EXPECT_EQ(file_text(s.bin() / "ass.crc").size(), 4u);
    EXPECT_TRUE(fs::exists(s.bin() / "ass.bin"));
    const std::string cfg = file_text(s.work() / "cfg");
    EXPECT_NE(cfg.find("\"tester\""), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("\"tester-key\""), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat((s.work() / "cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string log = s.log();
    EXPECT_EQ(log.find("tester-key"), std::string::npos);
    EXPECT_NE(log.find("Server assets crc"), std::string::npos);
    s.stop_client();

    // The second start sends the cached checksum and gets no bundle.
    fs::remove(s.work() / "log.txt");
    s.start_client();
    ASSERT_TRUE(eventually([&] { return count_of(s.records(), "6 InitRequest(") >= 2; }, 60s));
    ASSERT_TRUE(eventually(
        [&] { return s.log().find("DEBUG client::network] Assets crc") != std::string::npos; }, 5s));
    EXPECT_EQ(s.log().find("DEBUG client::network] Assets crc 0\n"), std::string::npos) << s.log();
    EXPECT_TRUE(eventually([&] { return count_of(s.records(), " Ping(") >= 4; }, 60s));
    EXPECT_EQ(s.log().find("Server assets crc"), std::string::npos);
}

TEST(ConnectionE2e, AClosedConnectionIsMadeAgainAboutFiveSecondsLater) {
    Session s;
    s.start_server(R"({"connections": [{"steps": [{"serve_ms": 1500}, {"close": true}]}, {"steps": []}]})");
    s.start_client();
    ASSERT_TRUE(eventually([&] { return s.records().find("# closed 1") != std::string::npos; }, 20s))
        << s.records();
    const auto closed = std::chrono::steady_clock::now();
    ASSERT_TRUE(eventually([&] { return s.records().find("# connected 2") != std::string::npos; }, 15s));
    const auto gap = std::chrono::steady_clock::now() - closed;
    EXPECT_GT(gap, 4s);
    EXPECT_LT(gap, 9s);
    const std::string log = s.log();
    EXPECT_NE(log.find("WARN  client::network] Force disconnected"), std::string::npos) << log;
    EXPECT_NE(log.find("WARN  client::network] Reconnecting"), std::string::npos);
}

TEST(ConnectionE2e, BadFramesAreRecordedAndTheClientKeepsRunning) {
    Session s;
    s.start_server(R"({"connections": [{"steps": [
        {"expect": "HandshakeRequest"}, {"sleep_ms": 1500},
        {"misbehave": "unknown_tag"}, {"misbehave": "truncated_payload"},
        {"misbehave": "zlib_bomb", "packet": "inventory"}, {"misbehave": "zlib_bomb", "packet": "market"},
        {"sleep_ms": 500}, {"misbehave": "oversized_header"}, {"serve_ms": 3000}]},
      {"steps": []}]})");
    s.start_client();
    ASSERT_TRUE(eventually([&] { return s.records().find("# connected 2") != std::string::npos; }, 60s))
        << s.records();
    const std::string log = s.log();
    EXPECT_GE(count_of(log, "Error decoding packet"), 2u) << log;
    EXPECT_NE(log.find("InventoryOnUpdateCompressed: payload does not inflate: inflated payload over"),
              std::string::npos);
    EXPECT_NE(log.find("MarketResponseCompressed: payload does not inflate: inflated payload over"),
              std::string::npos);
    EXPECT_NE(log.find("is over the limit of 67108864 bytes: dropping the connection"), std::string::npos);
    EXPECT_TRUE(s.client_running());
}

TEST(ConnectionE2e, AServerAskingForAuthenticationLeadsToTheLogin) {
    Session s;
    s.start_server(
        R"({"rules": [{"on": "HandshakeRequest", "reply": [{"send": "HandshakeAuthRequired"}]}]})");
    s.start_client();
    ASSERT_TRUE(
        eventually([&] { return s.records().find("8 HandshakeRequest(") != std::string::npos; }, 60s));
    ASSERT_TRUE(
        eventually([&] { return s.log().find("<< [HandshakeAuthRequired]") != std::string::npos; }, 10s))
        << s.log();
    // Still running a heartbeat later: the next Ping is sent after the request was handled.
    const auto handled = s.log().find("<< [HandshakeAuthRequired]");
    EXPECT_TRUE(eventually([&] { return s.log().find(">> [Ping(", handled) != std::string::npos; }, 60s))
        << s.log();
    EXPECT_TRUE(s.client_running());
}

}  // namespace
}  // namespace quillfen

#endif
