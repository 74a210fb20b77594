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
#include "e2e/window_close.hpp"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::file_text;
using testing::put_file;
using testing::ScratchDir;

// Output of a shell command.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        out += buffer.data();
    ::pclose(pipe);
    return out;
}

// A private X server for one run, so that the client's window is alone on its display
// (other tests open windows on the shared one while this one reads pixels back).
class PrivateDisplay {
  public:
    // A display that answers: a server whose display does not take a connection within
    // the limit is stopped and another started (a few times at most).
    PrivateDisplay() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            start();
            if (answers())
                return;
            stop();
        }
    }
    ~PrivateDisplay() { stop(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", empty when the server did not start.
    std::string name() const { return number_.empty() ? std::string{} : ":" + number_; }

  private:
    void start() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            ::dup2(fds[1], 3);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number_ += c;
        ::close(fds[0]);
    }
    bool answers() const {
        if (number_.empty())
            return false;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until) {
            if (!run("DISPLAY=" + name() + " xdotool getdisplaygeometry 2>/dev/null").empty())
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        number_.clear();
    }

    pid_t pid_ = -1;
    std::string number_;
};

// One run of the client in a scratch directory.
class ClientRun {
  public:
    explicit ClientRun(const ScratchDir& dir) : bin_(dir / "bin"), work_(dir / "work") {
        if (const char* shared = std::getenv("DISPLAY"))
            shared_display_ = shared;
        if (!display_.name().empty())
            ::setenv("DISPLAY", display_.name().c_str(), 1);
        fs::create_directories(bin_);
        fs::create_directories(work_);
        fs::copy_file(QUILLFEN_CLIENT_PATH, bin_ / "quillfen");
        fs::permissions(bin_ / "quillfen", fs::perms::owner_all);
    }
    ~ClientRun() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (shared_display_)
            ::setenv("DISPLAY", shared_display_->c_str(), 1);
    }

    const fs::path& work() const { return work_; }

    void start() {
        const std::string program = (bin_ / "quillfen").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(work_.c_str()) != 0)
                ::_exit(127);
            // Nothing answers on this loopback address.
            ::execl(program.c_str(), program.c_str(), "server_addr=127.0.0.77", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // The client's window, once it is mapped. Polled: a search fails outright when other
    // windows of the display come and go during it.
    std::optional<unsigned long> window() const {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < until) {
            const std::string found = run("xdotool search --all --onlyvisible --pid " + std::to_string(pid_) +
                                          " --name '^Quillfen$' 2>/dev/null");
            if (!found.empty() && std::isdigit(static_cast<unsigned char>(found.front())))
                return std::stoul(found);
            std::this_thread::sleep_for(100ms);
        }
        return std::nullopt;
    }

    // The exit status once the process has ended, waiting up to limit.
    std::optional<int> wait_exit(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    bool running() {
        int status = 0;
        return ::waitpid(pid_, &status, WNOHANG) == 0;
    }

  private:
    PrivateDisplay display_;
    std::optional<std::string> shared_display_;
    fs::path bin_;
    fs::path work_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

std::string geometry(unsigned long window) {
    const std::string out = run("xdotool getwindowgeometry " + std::to_string(window));
    const auto at = out.find("Geometry: ");
    return at == std::string::npos ? out : out.substr(at + 10, out.find('\n', at) - at - 10);
}

// The window's pixels as RGB bytes.
std::vector<unsigned char> screenshot(unsigned long window, const fs::path& file) {
    run("import -window " + std::to_string(window) + " -depth 8 rgb:" + file.string());
    const std::string bytes = file_text(file);
    return {bytes.begin(), bytes.end()};
}

TEST(ClientRunTest, WithoutServerOpensLoadsAndKeepsDrawingThenClosesWithStatusZero) {
    ScratchDir dir;
    ClientRun client{dir};
    client.start();
    const auto window = client.window();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(geometry(*window), "1336x900");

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
        rgb = screenshot(*window, dir / "shot.rgb");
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
    ASSERT_TRUE(test::send_delete_window(*window));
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
    EXPECT_EQ(geometry(*window), "1000x700");
    ASSERT_TRUE(test::send_delete_window(*window));
    EXPECT_EQ(client.wait_exit(30s), std::optional<int>{0});
}

}  // namespace
}  // namespace quillfen
