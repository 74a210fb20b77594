// frame_bench: frame times of the client's own frame loop drawing a busy screen (60
// cards on the wooden table, 40 text lines in several sizes, an open window, the overlays)
// against a bare raylib loop drawing as many textured quads and text lines, in one
// process with the frame cap off; and the start-up time from process start to the first
// frame drawn, of the real start-up path in a fresh process.
// Needs a display (run under xvfb-run). Prints medians, 99th percentiles and their ratio.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <raylib.h>

#include "core/app/app.hpp"
#include "core/app/frame_loop.hpp"
#include "core/overlays/wooden_table.hpp"
#include "lib/log.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"
#include "toolkit/card_draw.hpp"
#include "toolkit/card_face.hpp"
#include "toolkit/rl_backend.hpp"

namespace {

using namespace quillfen;
using Clock = std::chrono::steady_clock;

constexpr int kWarmup = 60;
constexpr int kFrames = 300;
constexpr int kCards = 60;
constexpr int kLines = 40;
constexpr int kSizes[] = {20, 24, 34, 40};

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double median = 0;
    double p99 = 0;
};

Figures figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 99 / 100]};
}

Texture2D plain_texture(int w, int h, Color c) {
    Image image = GenImageColor(w, h, c);
    Texture2D t = LoadTextureFromImage(image);
    UnloadImage(image);
    return t;
}

std::vector<RenderCard> busy_cards() {
    std::vector<RenderCard> cards;
    for (int i = 0; i < kCards; ++i) {
        Card card;
        card.id = "bench_card_" + std::to_string(i % 12);
        card.attack = i;
        card.rarity = static_cast<Rarity>(i % 4);
        RenderCard shown{Id{std::to_string(i)}, card};
        shown.tex_name = "bench_art";
        shown.pos = {80.0f + static_cast<float>(i % 12) * 100.0f,
                     120.0f + static_cast<float>(i / 12) * 150.0f};
        shown.scale = 0.35f;
        shown.shadow = true;
        cards.push_back(shown);
    }
    return cards;
}

// The busy screen as a scene in front of the client's own scenes.
class BusyScene : public Scene {
  public:
    bool is_applied(const AppState&) const override { return true; }
    void update(float) override {}
    void render() override {
        RlBackend& rl = quillfen::rl();
        App::render_wooden_table();
        for (const RenderCard& card : cards_)
            render_card(rl, card);
        for (int i = 0; i < kLines; ++i) {
            const int size = kSizes[i % 4];
            rl.render_text("play-" + std::to_string(size), "Line of bench text number " + std::to_string(i),
                           kWhite, 900.0f, 10.0f + static_cast<float>(i) * 21.0f);
        }
        if (!rl.gui_has_window("bench_window"))
            rl.gui_create_window("bench_window", Animation{}, Rect{300.0f, 250.0f, 500.0f, 300.0f}, true,
                                 false, true, std::string{"Bench"}, 0);
        rl.gui_render_window("bench_window", [&](Rect r) {
            rl.render_text("play-24", "A window body", kWhite, r.x + 20.0f, r.y + 20.0f);
        });
    }

  private:
    std::vector<RenderCard> cards_ = busy_cards();
};

std::vector<double> client_frames(App& app) {
    std::vector<double> times;
    for (int i = 0; i < kWarmup + kFrames; ++i) {
        const auto start = Clock::now();
        run_frame(app);
        if (i >= kWarmup)
            times.push_back(millis(Clock::now() - start));
    }
    return times;
}

std::vector<double> bare_frames(int quads) {
    const Texture2D tile = quillfen::rl().get_static_tex("bg_wood_dark");
    const Texture2D face = quillfen::rl().card_textures.begin()->second;
    const Font& font = quillfen::rl().fonts.at("play-24");
    std::vector<double> times;
    for (int i = 0; i < kWarmup + kFrames; ++i) {
        const auto start = Clock::now();
        BeginDrawing();
        ClearBackground(kTableColor);
        for (int q = 0; q < quads; ++q) {
            const Texture2D& t = q < quads - kCards ? tile : face;
            DrawTexturePro(t, Rectangle{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)},
                           Rectangle{static_cast<float>(q % 11) * 128.0f,
                                     static_cast<float>(q / 11 % 8) * 128.0f, 128.0f, 128.0f},
                           Vector2{}, 0.0f, WHITE);
        }
        for (int l = 0; l < kLines; ++l)
            DrawTextEx(font, "Line of bench text number",
                       Vector2{900.0f, 10.0f + static_cast<float>(l) * 21.0f}, 24.0f, 1.0f, WHITE);
        DrawRectangleRec(Rectangle{300, 250, 500, 300}, DARKGRAY);
        EndDrawing();
        if (i >= kWarmup)
            times.push_back(millis(Clock::now() - start));
    }
    return times;
}

// Child of the start-up measurement: the real start-up, one frame, then the time.
int startup_child(char* program, int fd) {
    char server[] = "server_addr=127.0.0.77";
    char* argv[] = {program, server, nullptr};
    const auto app = start_client(2, argv);
    run_frame(*app);
    const auto done = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
    const std::string text = std::to_string(done.count());
    if (write(fd, text.data(), text.size()) < 0)
        _exit(1);
    _exit(0);
}

double startup_ms(const char* program) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(program, program, "--startup-child", fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (n <= 0)
        return -1;
    const Clock::time_point done{std::chrono::microseconds{std::atoll(buffer)}};
    return millis(done - start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--startup-child") == 0)
        return startup_child(argv[0], std::atoi(argv[2]));

    std::vector<double> startups;
    for (int i = 0; i < 5; ++i)
        startups.push_back(startup_ms("/proc/self/exe"));

    log::install(log::Level::Warn, "frame_bench_log.txt");
    const auto services = ServiceContainer::create({"frame_bench", "server_addr=127.0.0.1"});
    const std::shared_ptr<App> app = register_client_services(services);
    open_client_window(LocalConfig{});
    install_client_backend(LocalConfig{});
    RlBackend& rl = quillfen::rl();
    rl.static_textures["bench_art"] = plain_texture(256, 256, SKYBLUE);
    rl.static_textures["border"] = plain_texture(256, 392, GOLD);
    rl.static_textures["bg_wood_dark"] = plain_texture(128, 128, BROWN);
    rl.static_textures["card_back"] = plain_texture(256, 392, MAROON);
    SetTargetFPS(0);
    {
        auto scenes = app->scenes.lock();
        scenes->insert(scenes->begin(), std::make_shared<BusyScene>());
    }

    std::fprintf(stderr, "measuring %d frames of each loop\n", kFrames);
    const std::vector<double> client = client_frames(*app);
    const int quads = static_cast<int>(wooden_table_tiles(rl.screen_size).size()) + kCards;
    const std::vector<double> bare = bare_frames(quads);
    const Figures c = figures(client);
    const Figures b = figures(bare);
    const Figures s = figures(startups);
    benchmark::DoNotOptimize(c);
    std::printf("frames: %d, frame cap off, %dx%d\n", kFrames, GetScreenWidth(), GetScreenHeight());
    std::printf("client frame  median %.3f ms  p99 %.3f ms\n", c.median, c.p99);
    std::printf("bare loop     median %.3f ms  p99 %.3f ms  (%d quads, %d lines)\n", b.median, b.p99, quads,
                kLines);
    std::printf("ratio         median %.2fx  p99 %.2fx\n", c.median / b.median, c.p99 / b.p99);
    std::printf("start-up to first frame: median %.1f ms (of %zu runs, max %.1f ms)\n", s.median,
                startups.size(), *std::max_element(startups.begin(), startups.end()));
    return 0;
}
