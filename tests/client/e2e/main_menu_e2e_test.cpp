// The main menu end to end: the built client and the scripted test server, each run on
// its own virtual X display (so no other test moves its pointer or covers its window),
// its own loopback address, its own copy of the program's directory and its own working
// directory. Real X input (xdotool) presses the buttons where the menu's own layout puts
// them; screenshots (ImageMagick's import) show what is drawn; the server's record file
// shows what the client sent.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/app_state.hpp"
#include "core/scratch_dir.hpp"
#include "scenes/main_menu/menu_layout.hpp"
#include "toolkit/rect.hpp"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace app_state;
using testing::file_text;
using testing::put_file;
using testing::ScratchDir;

// The online count the test server reports; the menu's layout depends on it only for text.
constexpr std::uint64_t kOnline = 42;
// The window's default size.
constexpr int kWindowWidth = 1336;
constexpr int kWindowHeight = 900;

// One line from fd within the limit (without its newline), or nothing.
std::optional<std::string> read_line(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::nullopt;
}

// Polls until the condition holds or the limit passes.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

// A child process started with fork and exec; stopped when dropped.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(SIGKILL); }

    // Starts program with args; in the child, prepare runs first (directories, descriptors).
    void start(const std::vector<std::string>& argv, const std::function<void()>& prepare) {
        pid_ = ::fork();
        if (pid_ == 0) {
            prepare();
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    pid_t pid() const { return pid_; }
    // The exit status once the process has ended, waiting up to the limit.
    std::optional<int> wait_exit(std::chrono::milliseconds limit) {
        const bool ended = eventually(
            [&] {
                int status = 0;
                if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
                    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                    pid_ = -1;
                }
                return status_.has_value();
            },
            limit);
        return ended ? status_ : std::nullopt;
    }
    void stop(int signal) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Standard output of a shell command, once it has ended.
std::string shell(const std::string& command) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    Child sh;
    sh.start({"/bin/sh", "-c", command}, [&] {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
    });
    ::close(fds[1]);
    std::string out;
    char chunk[512];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    ::close(fds[0]);
    sh.wait_exit(30s);
    return out;
}

// A virtual X display of its own; Xvfb picks a free display number.
class OwnDisplay {
  public:
    OwnDisplay() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        process_.start({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24",
                        "-nolisten", "tcp"},
                       [&] { ::close(fds[0]); });
        ::close(fds[1]);
        if (auto number = read_line(fds[0], 20s))
            name_ = ":" + *number;
        ::close(fds[0]);
    }
    ~OwnDisplay() { process_.stop(SIGTERM); }
    const std::string& name() const { return name_; }
    // The command run with this display.
    std::string run(const std::string& command) const { return shell("DISPLAY=" + name_ + " " + command); }

  private:
    Child process_;
    std::string name_;
};

// The test server on the first loopback address of ours that is free.
class TestServer {
  public:
    TestServer(const ScratchDir& dir, const std::optional<std::string>& scenario)
        : record_(dir / "record.txt") {
        std::vector<std::string> extra;
        if (scenario) {
            put_file(dir / "scenario.json", *scenario);
            extra = {"--scenario", (dir / "scenario.json").string()};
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

  private:
    fs::path record_;
    std::string address_;
    std::unique_ptr<Child> process_;
};

// A screenshot of the client's window as RGB bytes.
struct Shot {
    std::vector<unsigned char> rgb;

    bool valid() const { return rgb.size() == static_cast<std::size_t>(kWindowWidth) * kWindowHeight * 3; }
    // How many pixels of the box pass the test.
    int count(Rect box, const std::function<bool(int, int, int)>& test) const {
        int n = 0;
        if (!valid())
            return 0;
        for (int y = std::max(0, static_cast<int>(box.y));
             y < std::min<int>(kWindowHeight, box.y + box.height); ++y) {
            for (int x = std::max(0, static_cast<int>(box.x));
                 x < std::min<int>(kWindowWidth, box.x + box.width); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWindowWidth + x) * 3;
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
    Client(const ScratchDir& dir, const OwnDisplay& display, const std::string& server)
        : display_(display), bin_(dir / "bin"), work_(dir / "work"), shot_file_(dir / "shot.rgb") {
        fs::create_directories(bin_);
        fs::create_directories(work_);
        fs::copy_file(QUILLFEN_CLIENT_PATH, bin_ / "quillfen");
        fs::permissions(bin_ / "quillfen", fs::perms::owner_all);
        const std::string display_name = display.name();
        process_.start(
            {(bin_ / "quillfen").string(), "server_addr=" + server, "pid=tester", "key=tester-key"}, [&] {
                ::setenv("DISPLAY", display_name.c_str(), 1);
                if (::chdir(work_.c_str()) != 0)
                    ::_exit(127);
            });
        const std::string found = display_.run("timeout 30 xdotool search --sync --name '^Quillfen$'");
        if (!found.empty())
            window_ = std::stoul(found);
    }

    bool has_window() const { return window_ != 0; }
    Shot shot() const {
        display_.run("import -window " + std::to_string(window_) + " -depth 8 rgb:" + shot_file_.string());
        const std::string bytes = file_text(shot_file_);
        return Shot{{bytes.begin(), bytes.end()}};
    }
    // A press and release of the left button at (x, y) of the window, long enough for a frame
    // to see it; then the pointer moves off the buttons (a hovered title turns red).
    void click(Point at) const {
        display_.run("xdotool mousemove --window " + std::to_string(window_) + " " +
                     std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)) +
                     " sleep 0.1 mousedown 1 sleep 0.15 mouseup 1 mousemove --window " +
                     std::to_string(window_) + " 1200 150");
    }
    // A key held long enough for a frame to see it, typed into the window under the pointer
    // (without a window manager the keyboard follows the pointer).
    void key(const std::string& name) const {
        display_.run("xdotool mousemove --window " + std::to_string(window_) + " 1200 150 keydown " + name +
                     " sleep 0.15 keyup " + name);
    }
    // Presses the row of the list shown in the state.
    void press(const AppState& state, std::size_t row) const {
        click(menu_click_point(menu_layout(state, kOnline).at(row)));
    }
    std::optional<int> wait_exit(std::chrono::milliseconds limit) { return process_.wait_exit(limit); }
    std::string log() const { return file_text(work_ / "log.txt"); }

  private:
    const OwnDisplay& display_;
    fs::path bin_;
    fs::path work_;
    fs::path shot_file_;
    Child process_;
    unsigned long window_ = 0;
};

// True when the shot shows the list of the state: white text in every row's button, and
// nothing white in the row after the last one.
bool shows_list(const Shot& shot, const AppState& state) {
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
Point cancel_button() {
    return Point{kWindowWidth / 2.0f, kWindowHeight / 2.0f - 64.0f + 118.0f + 27.0f};
}

// True when the cancellable searching indicator shows: the blue cancel button.
bool shows_searching(const Shot& shot) {
    const Point c = cancel_button();
    return shot.count(Rect{c.x - 30.0f, c.y - 15.0f, 60.0f, 30.0f},
                      [](int r, int g, int b) { return b > 120 && b > r + 60 && b > g + 30; }) > 500;
}

// A running menu: display, server and client, logged in and showing the main menu.
struct Session {
    explicit Session(const std::optional<std::string>& scenario = std::nullopt)
        : server(dir, scenario), client(dir, display, server.address()) {}

    // Waits for the state's list; false (with the reason logged) when it does not come.
    bool wait_list(const AppState& state, std::chrono::milliseconds limit = 15s) {
        return eventually([&] { return shows_list(client.shot(), state); }, limit);
    }

    ScratchDir dir;
    OwnDisplay display;
    TestServer server;
    Client client;
};

#define ASSERT_SESSION(s)                                           \
    ASSERT_FALSE((s).display.name().empty()) << "no Xvfb";          \
    ASSERT_FALSE((s).server.address().empty()) << "no test server"; \
    ASSERT_TRUE((s).client.has_window()) << (s).client.log();       \
    ASSERT_TRUE((s).wait_list(MainMenu{}, 40s)) << (s).client.log() << (s).server.records()

TEST(MainMenuE2e, MenuAppearsAndARandomSearchStartsOnceAndCancels) {
    Session s;
    ASSERT_SESSION(s);
    const Shot menu = s.client.shot();
    EXPECT_GT(menu.white(Rect{40, 10, 400, 28}), 50) << "the header: gold, rating and name";
    EXPECT_EQ(
        menu.count(Rect{900, 100, 400, 700}, [](int r, int g, int b) { return r > 90 || g > 90 || b > 90; }),
        0)
        << "the card wall lies under the dark veil";
    EXPECT_GT(menu.count(Rect{900, 100, 400, 700}, [](int r, int g, int b) { return r + g + b > 6; }), 1000)
        << "the cards show through it";

    s.client.press(MainMenu{}, 0);
    ASSERT_TRUE(s.wait_list(PvpSelect{}));
    s.client.press(PvpSelect{}, 1);
    ASSERT_TRUE(eventually([&] { return s.server.count("GameRandomRequest") == 1; }, 10s))
        << s.server.records();
    ASSERT_TRUE(eventually([&] { return shows_searching(s.client.shot()); }, 10s));

    s.client.click(cancel_button());
    ASSERT_TRUE(eventually([&] { return s.server.count("GameCancelSearch") == 1; }, 10s))
        << s.server.records();
    EXPECT_TRUE(s.wait_list(MainMenu{}));
    EXPECT_EQ(s.server.count("GameRandomRequest"), 1u);
}

TEST(MainMenuE2e, AShortDeckRefusesTheMatchPickerWithAWarning) {
    Session s(R"({"rules": [{"on": "HandshakeRequest", "reply": [
        {"send": "HandshakeResponse"}, {"send": "ServerSettings"}, {"send": "OnUpdatePlayerProfile"},
        {"send": "InventoryOnUpdate", "deck_size": 31}]}]})");
    ASSERT_SESSION(s);
    s.client.press(MainMenu{}, 0);
    // The warning window: a light box at the centre over the dimmed menu.
    const auto warned = [&] {
        const Shot shot = s.client.shot();
        return !shows_list(shot, MainMenu{}) &&
               shot.count(Rect{kWindowWidth / 2.0f - 100, kWindowHeight / 2.0f - 10, 200, 20},
                          [](int r, int g, int b) { return r > 180 && g > 170 && b > 150; }) > 500;
    };
    ASSERT_TRUE(eventually(warned, 10s));
    s.client.key("Escape");
    EXPECT_TRUE(s.wait_list(MainMenu{})) << "back at the main menu, not at the picker";
    for (const char* request : {"GameRequest", "GameRandomRequest"})
        EXPECT_EQ(s.server.count(request), 0u) << request;
}

TEST(MainMenuE2e, EveryBotPathSendsItsRequestWithTheChosenDifficulty) {
    Session s;
    ASSERT_SESSION(s);
    const std::pair<Rarity, const char*> levels[] = {{Rarity::Normal, "Normal"},
                                                     {Rarity::Rare, "Rare"},
                                                     {Rarity::Epic, "Epic"},
                                                     {Rarity::Legendary, "Legendary"}};
    for (const auto& [difficulty, name] : levels) {
        for (std::size_t deck = 0; deck < 2; ++deck) {
            const std::string request =
                std::string(deck == 0 ? "GameBotRequest(" : "GameRandomBotRequest(") + name + ")";
            SCOPED_TRACE(request);
            s.client.press(MainMenu{}, 0);
            ASSERT_TRUE(s.wait_list(PvpSelect{}));
            s.client.press(PvpSelect{}, 2);
            ASSERT_TRUE(s.wait_list(BotDifficultySelect{}));
            s.client.press(BotDifficultySelect{}, static_cast<std::size_t>(difficulty));
            ASSERT_TRUE(s.wait_list(BotDeckTypeSelect{difficulty}));
            s.client.press(BotDeckTypeSelect{difficulty}, deck);
            ASSERT_TRUE(eventually([&] { return s.server.count(request) == 1; }, 10s)) << s.server.records();
            ASSERT_TRUE(eventually([&] { return shows_searching(s.client.shot()); }, 10s));
            s.client.click(cancel_button());
            ASSERT_TRUE(s.wait_list(MainMenu{}));
        }
    }
    EXPECT_EQ(s.server.count("GameCancelSearch"), 8u) << s.server.records();
}

TEST(MainMenuE2e, LeadersButtonAsksOnceAndShowsTheServersRows) {
    Session s;
    ASSERT_SESSION(s);
    s.client.press(MainMenu{}, 3);
    ASSERT_TRUE(eventually([&] { return s.server.count("LeaderBoardRequest") == 1; }, 10s))
        << s.server.records();
    // The leaders window (600 x 800, centred): dark text in the top rows, for the three
    // rows the server sent, and none far below them.
    const Rect window{kWindowWidth / 2.0f - 300.0f, kWindowHeight / 2.0f - 400.0f, 600.0f, 800.0f};
    const auto dark = [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; };
    const auto light = [](int r, int g, int b) { return r > 200 && g > 190 && b > 170; };
    Shot shot;
    ASSERT_TRUE(eventually(
        [&] {
            shot = s.client.shot();
            return shot.count(window, light) > 600 * 800 / 2;
        },
        10s));
    std::this_thread::sleep_for(1500ms);  // the opening animation ends
    shot = s.client.shot();
    const Rect inner{window.x + 30, window.y, window.width - 60, window.height};
    EXPECT_GT(shot.count(Rect{inner.x, inner.y, inner.width, 260}, dark), 300) << "the rows";
    EXPECT_LT(shot.count(Rect{inner.x, inner.y + 330, inner.width, 400}, dark), 50) << "only three rows";
    EXPECT_EQ(s.server.count("LeaderBoardRequest"), 1u);
}

TEST(MainMenuE2e, QuitEndsTheProcessWithStatusZero) {
    Session s;
    ASSERT_SESSION(s);
    s.client.press(MainMenu{}, 6);
    EXPECT_EQ(s.client.wait_exit(10s), std::optional<int>{0}) << s.client.log();
}

}  // namespace
}  // namespace quillfen
