// The built client run for real under the test display, without a server: each run gets
// its own copy of the program's directory and its own working directory ("ass.bin" lives
// beside the program, "cfg" and "log.txt" in the working directory). Nothing listens at
// the server address given, so the client stays loading.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/local_config.hpp"
#include "core/scratch_dir.hpp"
#include "e2e/child_process.hpp"
#include "e2e/private_display.hpp"
#include "e2e/window_close.hpp"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::file_text;
using testing::put_file;
using testing::ScratchDir;

// One run of the client in a scratch directory, alone on a private display (other tests
// open windows on the shared one while this one reads pixels back).
class ClientRun {
  public:
    explicit ClientRun(const ScratchDir& dir)
        : display_("1920x1200x24"), bin_(dir / "bin"), work_(dir / "work"), stderr_(dir / "stderr.txt") {
        fs::create_directories(bin_);
        fs::create_directories(work_);
        fs::copy_file(QUILLFEN_CLIENT_PATH, bin_ / "quillfen");
        fs::permissions(bin_ / "quillfen", fs::perms::owner_all);
    }

    const fs::path& work() const { return work_; }

    // Starts the client (nothing answers on its server address) and waits for its window.
    void start() {
        const fs::path work = work_;
        window_ = e2e::start_windowed(
            display_, process_, {(bin_ / "quillfen").string(), "server_addr=127.0.0.77"},
            [work] {
                if (::chdir(work.c_str()) != 0)
                    ::_exit(127);
            },
            stderr_);
    }

    // The client's window, once it is mapped.
    std::optional<unsigned long> window() const {
        return window_ != 0 ? std::optional<unsigned long>{window_} : std::nullopt;
    }
    // The exit status once the process has ended, waiting up to limit.
    std::optional<int> wait_exit(std::chrono::milliseconds limit) { return process_.wait_exit(limit); }
    bool running() { return process_.running(); }

    std::string geometry() const {
        const std::string out = display_.run("xdotool getwindowgeometry " + std::to_string(window_));
        const auto at = out.find("Geometry: ");
        return at == std::string::npos ? out : out.substr(at + 10, out.find('\n', at) - at - 10);
    }
    // The window's pixels as RGB bytes.
    std::vector<unsigned char> screenshot(const fs::path& file) const {
        display_.run("import -window " + std::to_string(window_) + " -depth 8 rgb:" + file.string());
        const std::string bytes = file_text(file);
        return {bytes.begin(), bytes.end()};
    }
    // Asks the window to close, as a window manager does.
    bool close() const { return test::send_delete_window(display_.name(), window_); }

  private:
    e2e::PrivateDisplay display_;
    fs::path bin_;
    fs::path work_;
    fs::path stderr_;
    e2e::Child process_;
    unsigned long window_ = 0;
};

TEST(ClientRunTest, WithoutServerOpensLoadsAndKeepsDrawingThenClosesWithStatusZero) {
    ScratchDir dir;
    ClientRun client{dir};
    client.start();
    const auto window = client.window();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(client.geometry(), "1336x900");

    // Nothing listens there, so the first attempt fails at once and the connection error
    // shows in the warning window, over its own backdrop (alpha 230 of black), which lies
    // over the loader and its backdrop (alpha 215): the table colour under both. The loop
    // keeps drawing it; the screen is read until it shows (or the generous limit passes).
    const auto pixel = [](const std::vector<unsigned char>& rgb, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 1336 + x) * 3;
        return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
    };
    // The warning window's light body at the centre of the screen.
    const auto body_shown = [&](const std::vector<unsigned char>& rgb) {
        const std::array<int, 3> centre = pixel(rgb, 668, 450);
        return centre[0] > 150 && centre[1] > 150 && centre[2] > 130;
    };
    // The loader's icons above it, dimmed by the warning's backdrop: the legendary orange
    // among them still leans red.
    const auto orange_pixels = [&](const std::vector<unsigned char>& rgb) {
        int orange = 0;
        for (int y = 300; y < 420; ++y) {
            for (int x = 568; x < 768; ++x) {
                const auto p = pixel(rgb, x, y);
                if (p[0] > p[1] + 5 && p[0] > 10 && p[2] < 10)
                    ++orange;
            }
        }
        return orange;
    };
    std::vector<unsigned char> rgb;
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < until) {
        rgb = client.screenshot(dir / "shot.rgb");
        if (rgb.size() == 1336u * 900u * 3u && body_shown(rgb) && orange_pixels(rgb) > 50)
            break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(client.running());
    ASSERT_EQ(rgb.size(), 1336u * 900u * 3u);
    EXPECT_TRUE(body_shown(rgb));
    EXPECT_GT(orange_pixels(rgb), 50);
    const std::array<int, 3> corner = pixel(rgb, 600, 200);
    EXPECT_NEAR(corner[0], 89 * 40 / 255 * 25 / 255, 2);
    EXPECT_NEAR(corner[1], 153 * 40 / 255 * 25 / 255, 2);
    EXPECT_NEAR(corner[2], 106 * 40 / 255 * 25 / 255, 2);

    // The typefaces the first frame does not draw are built behind the frames that follow
    // it: the font set's record comes once the last one is in.
    const std::string fonts_loaded = "INFO  client::renderer] Fonts loaded in ";
    std::string log = file_text(client.work() / "log.txt");
    const auto logged = std::chrono::steady_clock::now() + 60s;
    while (log.find(fonts_loaded) == std::string::npos && std::chrono::steady_clock::now() < logged) {
        std::this_thread::sleep_for(100ms);
        log = file_text(client.work() / "log.txt");
    }
    EXPECT_NE(log.find(fonts_loaded), std::string::npos) << log;
    EXPECT_NE(log.find("INFO  client::network] Connecting 127.0.0.77:63444"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR client::network] Unable to connect to 127.0.0.77:63444"), std::string::npos)
        << log;

    // Closing ends the connector's retry wait and the process, with status 0.
    ASSERT_TRUE(client.close());
    EXPECT_EQ(client.wait_exit(30s), std::optional<int>{0});
    EXPECT_NE(file_text(client.work() / "log.txt").find("INFO  client::network] Connection stopped"),
              std::string::npos);
}

TEST(ClientRunTest, WindowOpensAtTheSizeInCfg) {
    ScratchDir dir;
    ClientRun client{dir};
    LocalConfig config;
    config.window = {1000.9f, 700.2f};
    put_file(client.work() / "cfg", *serialize_local_config(config));
    client.start();
    const auto window = client.window();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(client.geometry(), "1000x700");
    ASSERT_TRUE(client.close());
    EXPECT_EQ(client.wait_exit(30s), std::optional<int>{0});
}

}  // namespace
}  // namespace quillfen
