// The built client against a test server with a real server's catalogue: a thousand more
// cards (names, two kinds each). After a reconnection the cached bundle is loaded again
// with the whole catalogue known; the client reaches its menu and stays within its memory.
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/e2e_fixture.hpp"

#ifdef QUILLFEN_TEST_SERVER_PATH

namespace quillfen::e2e {
namespace {

// The most the client may hold resident at any time, in KiB.
constexpr long kResidentLimitKib = 512 * 1024;

// A field of /proc/<pid>/status in KiB ("VmHWM": the peak resident size).
std::optional<long> status_kib(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            std::istringstream value(line.substr(field.size() + 1));
            long kib = 0;
            if (value >> kib)
                return kib;
        }
    }
    return std::nullopt;
}

TEST(CatalogueE2e, AThousandMoreCardsLoadAgainOnReconnectionWithinTheMemoryLimit) {
    ScratchDir dir;
    PrivateDisplay display;
    // The first connection is closed once the catalogue has come; the client comes back
    // with it and loads its cached bundle again.
    TestServer server(dir,
                      R"({"connections": [{"steps": [{"serve_ms": 4000}, {"close": true}]}, {"steps": []}]})",
                      {"--catalogue-cards", "1000"});
    ASSERT_FALSE(display.name().empty()) << "no Xvfb";
    ASSERT_FALSE(server.address().empty()) << "no test server";
    Client client(dir, display, server.address(), {{"LOG_LEVEL", "debug"}});
    ASSERT_TRUE(client.has_window()) << client.log();

    ASSERT_TRUE(eventually([&] { return client.log().find("Got 1010 cards") != std::string::npos; }, 30s))
        << client.log();
    ASSERT_TRUE(eventually([&] { return server.records().find("# connected 2") != std::string::npos; }, 30s))
        << server.records();
    // Until the bundle is loaded the client shows its loader, not the menu.
    ASSERT_TRUE(eventually([&] { return shows_list(client.shot(), MainMenu{}); }, 40s))
        << client.log() << server.records();
    const std::optional<long> peak = status_kib(client.pid(), "VmHWM");
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak, kResidentLimitKib) << "peak resident KiB";
}

}  // namespace
}  // namespace quillfen::e2e

#endif
