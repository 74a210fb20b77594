// catalogue_bench: the client with a real server's catalogue. For 30, 1,000 and 10,000
// catalogue cards (the test server's world and its generated cards: names, two kinds
// each, no art): the time from loading the cached assets bundle to the end of the first
// gallery frame (the bundle's load and the gallery's build and first drawing), the peak
// resident memory of a fresh client through its bundle and first gallery frames, and the
// gallery's frame times while it scrolls through its cards.
//
// Load times: rounds in this one process, each loading the bundle with the three
// catalogues in turn (the order rotating from round to round), so that drift on a shared
// machine hits all; the figure per size is the median of its rounds' ratios to the
// 30-card load of the same round.
//
// Memory: fresh processes, the three sizes alternating, each reporting its peak resident
// size (VmHWM) after the bundle and ten gallery frames; the figure is the median of each
// size's peaks less the median of the 30-card peaks.
//
// Scrolling: the gallery of 10,000 cards and that of 30, one shown at a time in alternating
// blocks after a warm-up, each scrolled 40 pixels a frame (about a fast wheel's speed at
// 120 frames a second; the short page turns back at its ends); the figures are the median
// and the 99th percentile of each side's frames, and their ratios.
//
// Needs a display: xvfb-run -a -s "-screen 0 1920x1200x24" build-rel/bench/catalogue_bench
#include <algorithm>   // sort, min
#include <filesystem>  // the cached bundle's directory
#include <fstream>     // /proc/self/status
#include <sstream>     // its lines
#include <string>      // sizes and keys
#include <utility>     // swap
#include <vector>      // times

#include <unistd.h>  // the memory children's report

#include <cstdio>   // the report
#include <cstdlib>  // atol
#include <cstring>  // strcmp
#include <memory>   // the app

#include <raylib.h>

#include "bench_blocks.hpp"
#include "bundle.hpp"            // its bundle
#include "cards/card_faces.hpp"  // the face store
#include "catalogue.hpp"         // the test server's world
#include "core/app/app.hpp"
#include "core/app/frame_loop.hpp"
#include "core/files/assets_bundle.hpp"
#include "core/files/assets_cache.hpp"
#include "core/link_status.hpp"
#include "lib/log.hpp"
#include "scenes/wiki/gallery_catalogue.hpp"
#include "scenes/wiki/wiki_scene.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"
#include "toolkit/rl_backend.hpp"

namespace {

using namespace quillfen;
using namespace quillfen::bench;

constexpr std::size_t kSizes[] = {30, 1000, 10000};
constexpr int kLoadRounds = 9;
constexpr int kMemoryRounds = 5;
constexpr int kMemoryFrames = 10;
constexpr float kScrollStep = 40.0f;

// The test server's world grown to size cards.
std::vector<Card> catalogue_cards(std::size_t size) {
    const std::size_t base = test_server::default_catalogue().cards.size();
    return test_server::large_catalogue(size - base).cards;
}

// A client on the bench's window: App and its scenes, the backend with everything start-up
// leaves for later done, frames uncapped, and the test server's bundle cached where App
// loads it from.
struct Client {
    Client() {
        log::install(log::Level::Warn, QUILLFEN_BENCH_LOG_DIR "/catalogue_bench_log.txt");
        services = ServiceContainer::create({"catalogue_bench", "server_addr=127.0.0.1"});
        app = register_client_services(services);
        open_client_window(LocalConfig{});
        install_client_backend(LocalConfig{});
        rl().finish_loading();
        SetTargetFPS(0);
        const AssetsFile bundle = test_server::synthesize_bundle(test_server::default_catalogue());
        std::filesystem::create_directories(dir);
        app->files.assets = AssetsCachePaths::in(dir);
        save_assets_cache(bundle, test_server::bundle_crc(bundle), app->files.assets);
        // A client logged in and loaded, showing the gallery (nothing connects: the bench
        // stands in for the connection).
        services->get<LinkStatus>()->connected = true;
        app->alter_state([](GlobalState& s) {
            s.loaded_stages = {kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings};
            s.app_state = app_state::Wiki{};
        });
        wiki = services->get<WikiScene>();
    }
    // The catalogue App holds from now on (the gallery is built anew from it).
    void use_catalogue(const std::vector<Card>& cards) {
        std::vector<std::string> keys;
        app->catalogue.for_each([&](const std::string& key, const Card&) { keys.push_back(key); });
        for (const std::string& key : keys)
            app->catalogue.erase(key);
        for (const Card& card : cards)
            app->catalogue.insert(card.id, card);
        wiki->cards.lock()->clear();
    }
    // The bundle loaded as App loads it, then the first gallery frame; milliseconds.
    double load_and_first_frame() {
        const auto start = Clock::now();
        load_assets_bundle(app->files.assets, app->catalogue, rl());
        run_frame(*app);
        return millis(Clock::now() - start);
    }

    ~Client() { std::filesystem::remove_all(dir); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The cached bundle's directory, this process's own.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catalogue_bench_" + std::to_string(getpid()));
    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<App> app;
    std::shared_ptr<WikiScene> wiki;
};

// This process's peak resident size in KiB.
long peak_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

[[noreturn]] void memory_child(std::size_t size, int fd) {
    long kib = 0;
    {
        Client client;
        client.use_catalogue(catalogue_cards(size));
        client.load_and_first_frame();
        for (int i = 1; i < kMemoryFrames; ++i)
            run_frame(*client.app);
        kib = peak_kib();
    }
    const std::string text = std::to_string(kib);
    _exit(write(fd, text.data(), text.size()) < 0 ? 1 : 0);
}

long memory_of(std::size_t size) {
    const std::string report = child_report({"--memory", std::to_string(size)});
    return report.empty() ? -1 : std::atol(report.c_str());
}

// One gallery scrolled down kScrollStep a frame, turning back at the page's ends.
struct Scroll {
    Gallery gallery;
    float y = 0.0f;
    float step = -kScrollStep;
};

void scroll_frame(Client& client, Scroll& scroll) {
    RlBackend& backend = rl();
    const auto panel = backend.scroll_panels.find(kGalleryPanel);
    if (panel != backend.scroll_panels.end()) {
        const float lowest = std::min(0.0f, panel->second.view.height - panel->second.content.height);
        if (scroll.y + scroll.step < lowest || scroll.y + scroll.step > 0.0f)
            scroll.step = -scroll.step;
        scroll.y += scroll.step;
        panel->second.scroll.y = scroll.y;
    }
    run_frame(*client.app);
}

double ratio_median(std::vector<double> values) {
    return median(std::move(values));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--memory") == 0)
        memory_child(static_cast<std::size_t>(std::atol(argv[2])), std::atoi(argv[3]));

    // Memory first, in fresh processes, the sizes alternating.
    std::vector<long> peaks[3];
    for (int round = 0; round < kMemoryRounds; ++round) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t s = (k + static_cast<std::size_t>(round)) % 3;
            const long kib = memory_of(kSizes[s]);
            if (kib <= 0) {
                std::fprintf(stderr, "catalogue_bench: a memory child reported nothing (is DISPLAY set?)\n");
                return 1;
            }
            peaks[s].push_back(kib);
        }
    }

    Client client;
    std::vector<Card> cards[3];
    for (std::size_t s = 0; s < 3; ++s)
        cards[s] = catalogue_cards(kSizes[s]);

    // Load times: every round loads all three, the order rotating.
    std::vector<double> loads[3];
    std::vector<double> load_ratios[3];
    client.use_catalogue(cards[0]);
    client.load_and_first_frame();  // warm-up: files cached, typefaces and shaders in use
    for (int round = 0; round < kLoadRounds; ++round) {
        double round_ms[3] = {};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t s = (k + static_cast<std::size_t>(round)) % 3;
            client.use_catalogue(cards[s]);
            round_ms[s] = client.load_and_first_frame();
            loads[s].push_back(round_ms[s]);
        }
        for (std::size_t s = 0; s < 3; ++s)
            load_ratios[s].push_back(round_ms[s] / round_ms[0]);
    }

    // Scrolling: the 30-card and the 10,000-card galleries in alternating blocks.
    Scroll small{build_gallery(cards[0])};
    Scroll large{build_gallery(cards[2])};
    const auto show = [&](Scroll& scroll) {
        auto shown = client.wiki->cards.lock();
        std::swap(*shown, scroll.gallery);
    };
    const auto block = [&](Scroll& scroll, std::vector<double>* times, int frames) {
        show(scroll);
        for (int f = 0; f < frames; ++f) {
            const auto start = Clock::now();
            scroll_frame(client, scroll);
            if (times)
                times->push_back(millis(Clock::now() - start));
        }
        show(scroll);
    };
    block(small, nullptr, kWarmup);
    block(large, nullptr, kWarmup);
    std::vector<double> small_times;
    std::vector<double> large_times;
    std::vector<double> median_ratios;
    for (int b = 0; b < kBlocks * 2; ++b) {
        std::vector<double> s_block;
        std::vector<double> l_block;
        if (b % 2 == 0) {
            block(small, &s_block, kBlockFrames);
            block(large, &l_block, kBlockFrames);
        } else {
            block(large, &l_block, kBlockFrames);
            block(small, &s_block, kBlockFrames);
        }
        median_ratios.push_back(median(l_block) / median(s_block));
        small_times.insert(small_times.end(), s_block.begin(), s_block.end());
        large_times.insert(large_times.end(), l_block.begin(), l_block.end());
    }

    std::printf("catalogue_bench: %dx%d window, frame cap off, face cache %llu MiB\n", GetScreenWidth(),
                GetScreenHeight(), static_cast<unsigned long long>(card_faces().cache.budget() >> 20));
    std::printf("load + first gallery frame (%d rounds, order rotating):\n", kLoadRounds);
    for (std::size_t s = 0; s < 3; ++s)
        std::printf("  %6zu cards  median %8.1f ms   ratio to 30 cards: median %.2fx\n", kSizes[s],
                    median(loads[s]), ratio_median(load_ratios[s]));
    std::printf("peak resident, fresh process through bundle and %d gallery frames (%d each):\n",
                kMemoryFrames, kMemoryRounds);
    const auto median_kib = [](std::vector<long> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (std::size_t s = 0; s < 3; ++s)
        std::printf("  %6zu cards  median %7.1f MiB   over 30 cards: %+6.1f MiB\n", kSizes[s],
                    static_cast<double>(median_kib(peaks[s])) / 1024.0,
                    static_cast<double>(median_kib(peaks[s]) - median_kib(peaks[0])) / 1024.0);
    const Figures sf = figures(small_times);
    const Figures lf = figures(large_times);
    std::printf("gallery scrolling %.0f px a frame (%d blocks of %d frames each, alternating):\n",
                kScrollStep, kBlocks * 2, kBlockFrames);
    std::printf("  %6d cards  median %.3f ms  p99 %.3f ms\n", 30, sf.median, sf.p99);
    std::printf("  %6d cards  median %.3f ms  p99 %.3f ms\n", 10000, lf.median, lf.p99);
    std::printf("  ratios: median %.2fx (blocks' median %.2fx), p99 %.2fx; faces cached %zu (%.1f MiB)\n",
                lf.median / sf.median, median(median_ratios), lf.p99 / sf.p99, card_faces().cache.size(),
                static_cast<double>(card_faces().cache.bytes()) / 1048576.0);
    return 0;
}
