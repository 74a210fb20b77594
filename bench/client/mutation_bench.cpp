// mutation_bench: one GameStateMutation of 2,000 SpawnCard onto the local row, queued as the
// connection queues it, then 100 frames of the client's own frame loop, under Xvfb with the
// frame cap off. Each block runs in a fresh process (this program again), so that what an
// earlier block left resident does not hide what a block takes.
//
// Figures, per block:
// - memory: resident memory of the idle match (before the packet) against the peak while
//   the packet is applied and the 100 frames run (the kernel's high-water mark, reset just
//   before the packet); the target is a peak within 32 MiB of the idle match;
// - time: the frame that drains and applies the packet (and draws its 2,000 cards) against
//   the median frame of the idle match before it; the target is within 2x. The median
//   frame of the board at rest after the 100 frames is printed beside it.
// The figure is the median of the blocks' ratios and their spread.
// Needs a display: xvfb-run -a -s "-screen 0 1920x1200x24" build-rel/bench/mutation_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <raylib.h>

#include "bench_blocks.hpp"
#include "bench_match.hpp"
#include "core/app/app.hpp"
#include "core/app/frame_loop.hpp"
#include "core/scene_inboxes.hpp"
#include "lib/log.hpp"
#include "match/pvp_scene.hpp"
#include "network/network_manager.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"
#include "toolkit/rl_backend.hpp"

namespace {

using namespace quillfen;
using namespace quillfen::bench;

constexpr int kSpawns = 2000;
constexpr int kAfterFrames = 100;
constexpr int kIdleFrames = 30;
constexpr int kMutationBlocks = 5;

//----------------------------------------------------------------------------------
// Resident memory (Linux: /proc/self)
//----------------------------------------------------------------------------------

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long status_kib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Resets the high-water mark of resident memory to the current resident size.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double mib(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

//----------------------------------------------------------------------------------
// The match
//----------------------------------------------------------------------------------

Card face(int n) {
    Card card;
    card.id = "bench_card_" + std::to_string(n % 6);
    card.attack = n % 9;
    card.debuff = n % 3;
    return card;
}

void start_match(PvpScene& scene) {
    auto state = scene.state.lock();
    state->game_id = Id{"bench-game"};
    state->phase = GamePhase::GameInProgress;
    state->table.player.id = Id{"me"};
    state->table.enemy.id = Id{"rival"};
    state->current_move.pid = Id{"me"};
    state->show_round_ability = false;
    state->bank = 100;
    state->round = 1;
    for (int i = 0; i < 5; ++i) {
        RenderCard card{Id{"hand" + std::to_string(i)}, face(i)};
        card.tex_name = "bench_art";
        state->table.player.hand.cards.push_back(card);
    }
    state->table.update_all_positions(BoardGeometry{rl().screen_size, Point{}});
}

Packet spawns(int block) {
    packet::GameStateMutation mutation;
    for (int i = 0; i < kSpawns; ++i) {
        const Id id{"spawn" + std::to_string(block) + "_" + std::to_string(i)};
        mutation.mutations.push_back(mutation::SpawnCard{id, face(i), Location{location::Row{Id{"me"}}},
                                                         Location{location::Deck{Id{"rival"}}}});
    }
    return mutation;
}

template <typename F>
std::vector<double> timed(int frames, F&& frame) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        frame();
        times.push_back(millis(Clock::now() - start));
    }
    return times;
}

struct Block {
    double idle_before = 0;  // median frame of the idle match before the packet
    double applying = 0;     // the frame that applies the packet
    double at_rest = 0;      // median frame of the same board afterwards
    double idle_mib = 0;
    double peak_mib = 0;
};

// One block in this process: writes "idle_before applying at_rest idle_mib peak_mib" to fd.
int run_block(int block, int fd) {
    log::install(log::Level::Warn, QUILLFEN_BENCH_LOG_DIR "/mutation_bench_log.txt");
    const BenchClient client = open_match_client("mutation_bench");
    const std::shared_ptr<ServiceContainer>& services = client.services;
    const std::shared_ptr<App>& app = client.app;
    const auto scene = services->get<PvpScene>();
    const auto inbox = services->get<MatchInbox>();
    start_match(*scene);
    const auto frame = [&] { run_frame(*app); };
    timed(kWarmup, frame);

    Block b;
    b.idle_before = median(timed(kIdleFrames, frame));
    b.idle_mib = mib(status_kib("VmRSS"));
    inbox->queue.lock()->push_back(spawns(block));
    reset_peak();
    b.applying = timed(1, frame).front();
    timed(kAfterFrames, frame);
    b.peak_mib = mib(status_kib("VmHWM"));
    if (scene->state.lock()->table.player.row.cards.size() != static_cast<std::size_t>(kSpawns)) {
        std::fprintf(stderr, "the packet was not applied\n");
        return 1;
    }
    b.at_rest = median(timed(kIdleFrames, frame));
    char report[64];
    const int n = std::snprintf(report, sizeof report, "%.3f %.3f %.3f %.1f %.1f", b.idle_before, b.applying,
                                b.at_rest, b.idle_mib, b.peak_mib);
    return write(fd, report, static_cast<std::size_t>(n)) == n ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--block") == 0)
        return run_block(std::atoi(argv[2]), std::atoi(argv[3]));

    std::vector<Block> blocks;
    for (int b = 0; b < kMutationBlocks; ++b) {
        const std::string report = child_report({"--block", std::to_string(b)});
        Block block;
        if (std::sscanf(report.c_str(), "%lf %lf %lf %lf %lf", &block.idle_before, &block.applying,
                        &block.at_rest, &block.idle_mib, &block.peak_mib) != 5) {
            std::fprintf(stderr, "mutation_bench: block %d reported nothing (is DISPLAY set?)\n", b + 1);
            return 1;
        }
        std::fprintf(stderr, "block %d of %d measured\n", b + 1, kMutationBlocks);
        blocks.push_back(block);
    }

    std::vector<double> time_ratios;
    std::vector<double> growth;
    for (const Block& b : blocks) {
        time_ratios.push_back(b.applying / b.idle_before);
        growth.push_back(b.peak_mib - b.idle_mib);
        std::printf(
            "block: idle match %.3f ms, applying frame %.3f ms, the 2,000 cards at rest %.3f ms; "
            "idle %.1f MiB, peak %.1f MiB\n",
            b.idle_before, b.applying, b.at_rest, b.idle_mib, b.peak_mib);
    }
    std::sort(time_ratios.begin(), time_ratios.end());
    std::sort(growth.begin(), growth.end());
    benchmark::DoNotOptimize(time_ratios);
    std::printf("blocks: %d fresh processes, %d spawns in one packet then %d frames, frame cap off\n",
                kMutationBlocks, kSpawns, kAfterFrames);
    std::printf("applying frame / idle match frame: median %.2fx (blocks %.2f-%.2fx), target 2x\n",
                time_ratios[time_ratios.size() / 2], time_ratios.front(), time_ratios.back());
    std::printf("peak over the idle match: median %.1f MiB (blocks %.1f-%.1f MiB), target 32 MiB\n",
                growth[growth.size() / 2], growth.front(), growth.back());
    return 0;
}
