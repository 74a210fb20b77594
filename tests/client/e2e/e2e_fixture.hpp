// e2e_fixture: what the end-to-end suites share: the built client and the scripted test
// server, each run on its own virtual X display (so no other test moves its pointer or
// covers its window), its own loopback address, its own copy of the program's directory
// and its own working directory. Real X input (xdotool) drives the window; screenshots
// (ImageMagick's import) show what is drawn; the server's record file shows what the
// client sent. Conditions are waited for with generous limits, never fixed sleeps.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>
#include "core/app/app_state.hpp"
#include "core/scratch_dir.hpp"
#include "e2e/child_process.hpp"
#include "e2e/private_display.hpp"
#include "scenes/main_menu/menu_layout.hpp"
#include "toolkit/rect.hpp"

namespace quillfen::e2e {

using namespace quillfen::main_menu;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace app_state;
using testing::file_text;
using testing::put_file;
using testing::ScratchDir;

// The online count the test server reports; the menu's layout depends on it only for text.
constexpr std::uint64_t kOnline = 42;
// How long a button or key is held: raylib compares the input's state from frame to frame,
// so a press and release that fall between two frames are lost; under load a software-
// rendered frame can take well over 100 ms.
inline const std::string kHold = "0.3";

// The window's default size.
constexpr int kWindowWidth = 1336;
constexpr int kWindowHeight = 900;

// The test server on the first loopback address of ours that is free; options are more
// of its arguments (--catalogue-cards N).
class TestServer {
  public:
    TestServer(const ScratchDir& dir, const std::optional<std::string>& scenario,
               const std::vector<std::string>& options = {})
        : record_(dir / "record.txt") {
        std::vector<std::string> extra = options;
        if (scenario) {
            put_file(dir / "scenario.json", *scenario);
            extra.insert(extra.end(), {"--scenario", (dir / "scenario.json").string()});
        }
        for (int n = 120; n < 200 && address_.empty(); ++n) {
            const std::string address = "127.0.0." + std::to_string(n);
            int fds[2];
            if (::pipe(fds) != 0)
                return;
            std::vector<std::string> argv{QUILLFEN_TEST_SERVER_PATH, "--addr", address, "--record",
                                          record_.string()};
            argv.insert(argv.end(), extra.begin(), extra.end());
            auto process = std::make_unique<Child>();
            process->start(argv, [&] {
                ::dup2(fds[1], STDOUT_FILENO);
                ::close(fds[0]);
            });
            ::close(fds[1]);
            const auto line = read_line(fds[0], 10s);
            ::close(fds[0]);
            if (line && line->starts_with("listening ")) {
                address_ = address;
                process_ = std::move(process);
            }
        }
    }
    ~TestServer() {
        if (process_)
            process_->stop(SIGTERM);
    }
    const std::string& address() const { return address_; }
    // How many recorded lines name the packet text (a tag, a space, then the text).
    std::size_t count(const std::string& text) const {
        std::istringstream lines(file_text(record_));
        std::size_t n = 0;
        for (std::string line; std::getline(lines, line);) {
            const auto space = line.find(' ');
            n += space != std::string::npos && line.compare(space + 1, std::string::npos, text) == 0 ? 1 : 0;
        }
        return n;
    }
    std::string records() const { return file_text(record_); }
    // How many recorded lines contain every one of the texts.
    std::size_t count_containing(std::initializer_list<std::string_view> texts) const {
        std::istringstream lines(records());
        std::size_t n = 0;
        for (std::string line; std::getline(lines, line);) {
            bool all = true;
            for (std::string_view t : texts)
                all = all && line.find(t) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }

  private:
    fs::path record_;
    std::string address_;
    std::unique_ptr<Child> process_;
};

// A screenshot of the client's window as RGB bytes.
struct Shot {
    std::vector<unsigned char> rgb;
    // The window's size when it was taken.
    int width = kWindowWidth;
    int height = kWindowHeight;

    bool valid() const { return rgb.size() == static_cast<std::size_t>(width) * height * 3; }
    // How many pixels of the box pass the test.
    int count(Rect box, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        if (!valid())
            return 0;
        for (int y = std::max(0, static_cast<int>(box.y)); y < std::min<int>(height, box.y + box.height);
             ++y) {
            for (int x = std::max(0, static_cast<int>(box.x)); x < std::min<int>(width, box.x + box.width);
                 ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
                n += test(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
            }
        }
        return n;
    }
    int white(Rect box) const {
        return count(box, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
    }
};

// The client, started against the server on the display.
class Client {
  public:
    // env: extra environment variables of the client (name, value); args: its arguments after
    // server_addr (the test server's player and key unless given).
    Client(const ScratchDir& dir, PrivateDisplay& display, const std::string& server,
           const std::vector<std::pair<std::string, std::string>>& env = {},
           const std::vector<std::string>& args = {"pid=tester", "key=tester-key"})
        : display_(display),
          bin_(dir / "bin"),
          work_(dir / "work"),
          shot_file_(dir / "shot.rgb"),
          out_file_(dir / "client_stdout.txt") {
        fs::create_directories(bin_);
        fs::create_directories(work_);
        fs::copy_file(QUILLFEN_CLIENT_PATH, bin_ / "quillfen");
        fs::permissions(bin_ / "quillfen", fs::perms::owner_all);
        std::vector<std::string> argv{(bin_ / "quillfen").string(), "server_addr=" + server};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string out = out_file_.string();
        window_ = start_windowed(
            display, process_, argv,
            [&] {
                // Kept apart: what the libraries under the client print (audio, X).
                if (const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0)
                    ::dup2(fd, STDOUT_FILENO);
                for (const auto& [name, value] : env)
                    ::setenv(name.c_str(), value.c_str(), 1);
                if (::chdir(work_.c_str()) != 0)
                    ::_exit(127);
            },
            dir / "client_stderr.txt");
    }

    bool has_window() const { return window_ != 0; }
    // The window as it is drawn; a window opened at another size (by "cfg") passes its size.
    Shot shot(int width = kWindowWidth, int height = kWindowHeight) const {
        display_.run("import -window " + std::to_string(window_) + " -depth 8 rgb:" + shot_file_.string());
        const std::string bytes = file_text(shot_file_);
        return Shot{{bytes.begin(), bytes.end()}, width, height};
    }
    // A press and release of the left button at (x, y) of the window, long enough for a frame
    // to see it; then the pointer moves off the buttons (a hovered title turns red).
    void click(Point at) const {
        display_.run("xdotool mousemove --window " + std::to_string(window_) + " " +
                     std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)) +
                     " sleep 0.1 mousedown 1 sleep " + kHold + " mouseup 1 mousemove --window " +
                     std::to_string(window_) + " 1200 150");
    }
    // A key held long enough for a frame to see it, typed into the window under the pointer
    // (without a window manager the keyboard follows the pointer).
    void key(const std::string& name) const {
        display_.run("xdotool mousemove --window " + std::to_string(window_) + " 1200 150 keydown " + name +
                     " sleep " + kHold + " keyup " + name);
    }
    // The pointer moved to (x, y) of the window.
    void move(Point at) const {
        display_.run("xdotool mousemove --window " + window_id() + " " + coords(at));
    }
    // A press at from (held a frame there, so that what lies under it is picked), the pointer
    // carried to to in steps while the button is down, a release.
    void drag(Point from, Point to) const {
        std::string steps;
        for (int i = 1; i <= 4; ++i) {
            const Point p{from.x + (to.x - from.x) * i / 4.0f, from.y + (to.y - from.y) * i / 4.0f};
            steps += " mousemove --window " + window_id() + " " + coords(p) + " sleep 0.1";
        }
        display_.run("xdotool mousemove --window " + window_id() + " " + coords(from) +
                     " sleep 0.1 mousedown 1 sleep " + kHold + steps + " sleep " + kHold + " mouseup 1");
    }
    // Two clicks at (x, y) within the double-click time, each long enough for a frame to see it.
    void double_click(Point at) const {
        display_.run(
            "xdotool mousemove --window " + window_id() + " " + coords(at) +
            " sleep 0.1 mousedown 1 sleep 0.09 mouseup 1 sleep 0.08 mousedown 1 sleep 0.09 mouseup 1");
    }
    // A key held long enough for a frame to see it, with the pointer resting at (x, y).
    void key_at(Point at, const std::string& name) const {
        display_.run("xdotool mousemove --window " + window_id() + " " + coords(at) + " sleep 0.1 keydown " +
                     name + " sleep " + kHold + " keyup " + name);
    }
    // Wheel notches away from the user (negative) or towards (positive) at (x, y), one per frame.
    void wheel(Point at, int notches) const {
        const char* button = notches > 0 ? "5" : "4";
        std::string clicks;
        for (int i = 0; i < std::abs(notches); ++i)
            clicks += std::string(" click ") + button + " sleep 0.15";
        display_.run("xdotool mousemove --window " + window_id() + " " + coords(at) + " sleep 0.1" + clicks);
    }
    // Text typed into the focused input, one key at a time.
    void type(const std::string& text) const { display_.run("xdotool type --delay 150 '" + text + "'"); }
    // The window as a PNG file.
    void save(const fs::path& png) const {
        fs::create_directories(png.parent_path());
        display_.run("import -window " + window_id() + " " + png.string());
    }
    // The window as "<name>.png" in the test's directory, and in QUILLFEN_E2E_SHOTS when set.
    void keep_shot(const std::string& name) const {
        const fs::path file = shot_file_.parent_path() / (name + ".png");
        save(file);
        if (const char* keep = std::getenv("QUILLFEN_E2E_SHOTS")) {
            fs::create_directories(keep);
            fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
        }
    }
    // Presses the row of the list shown in the state.
    void press(const AppState& state, std::size_t row) const {
        click(menu_click_point(menu_layout(state, kOnline).at(row)));
    }
    std::optional<int> wait_exit(std::chrono::milliseconds limit) { return process_.wait_exit(limit); }
    // The client's process id.
    pid_t pid() const { return process_.pid(); }
    std::string log() const { return file_text(work_ / "log.txt"); }
    // What the client wrote to its standard output.
    std::string output() const { return file_text(out_file_); }

  private:
    std::string window_id() const { return std::to_string(window_); }
    static std::string coords(Point at) {
        return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
    }

    PrivateDisplay& display_;
    fs::path bin_;
    fs::path work_;
    fs::path shot_file_;
    fs::path out_file_;
    Child process_;
    unsigned long window_ = 0;
};

// True when the shot shows the list of the state: white text in every row's button, and
// nothing white in the row after the last one.
inline bool shows_list(const Shot& shot, const AppState& state) {
    const auto rows = menu_layout(state, kOnline);
    for (const MenuRow& row : rows) {
        if (shot.white(Rect{row.button_at.x, row.button_at.y + 10.0f, 60.0f, 50.0f}) < 15)
            return false;
    }
    const MenuRow& last = rows.back();
    const float below = last.button_at.y + kMenuRowHeight + last.description_height + 10.0f;
    return shot.white(Rect{kMenuOrigin.x, below, 200.0f, 50.0f}) == 0;
}

// The loader's cancel button: the loader is centred 64 pixels above the screen's centre,
// its button row 118 pixels below that centre and 55 pixels high.
inline Point cancel_button() {
    return Point{kWindowWidth / 2.0f, kWindowHeight / 2.0f - 64.0f + 118.0f + 27.0f};
}

// True when the cancellable searching indicator shows: the blue cancel button.
inline bool shows_searching(const Shot& shot) {
    const Point c = cancel_button();
    return shot.count(Rect{c.x - 30.0f, c.y - 15.0f, 60.0f, 30.0f},
                      [](int r, int g, int b) { return b > 120 && b > r + 60 && b > g + 30; }) > 500;
}

// A running menu: display, server and client, logged in and showing the main menu.
struct Session {
    // env and args as the client's (Client).
    explicit Session(const std::optional<std::string>& scenario = std::nullopt,
                     const std::vector<std::pair<std::string, std::string>>& env = {},
                     const std::vector<std::string>& args = {"pid=tester", "key=tester-key"})
        : server(dir, scenario), client(dir, display, server.address(), env, args) {}

    // True when the display, the server and the client's window are all up.
    bool ready() const { return !display.name().empty() && !server.address().empty() && client.has_window(); }

    // Waits for the state's list; false (with the reason logged) when it does not come.
    bool wait_list(const AppState& state, std::chrono::milliseconds limit = 15s) {
        return eventually([&] { return shows_list(client.shot(), state); }, limit);
    }

    ScratchDir dir;
    PrivateDisplay display;
    TestServer server;
    Client client;
};

#define ASSERT_SESSION(s)                                           \
    ASSERT_FALSE((s).display.name().empty()) << "no Xvfb";          \
    ASSERT_FALSE((s).server.address().empty()) << "no test server"; \
    ASSERT_TRUE((s).client.has_window()) << (s).client.log();       \
    ASSERT_TRUE((s).wait_list(MainMenu{}, 40s)) << (s).client.log() << (s).server.records()

}  // namespace quillfen::e2e
