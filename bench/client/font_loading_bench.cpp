// font_loading_bench: start-up cost of the 86 built-in typefaces.
//
// Each iteration forks a child that opens a hidden window and loads the typefaces, so
// every run starts from a fresh process; the child reports the load time and its peak
// resident set size (whole process: window, driver and typefaces) through a pipe.
//   serial:   raylib's LoadFontFromMemory for each typeface in turn (keeps glyph images)
//   parallel: the client's load_fonts (workers rasterise, the main thread uploads)
// Needs a display (run under xvfb-run). Manual time = the load time of the typefaces.
#include <sys/resource.h>  // peak resident set size
#include <sys/wait.h>      // the child's status
#include <unistd.h>        // fork, pipe

#include <chrono>   // load time
#include <cstdio>   // messages
#include <cstdlib>  // _exit

#include <benchmark/benchmark.h>
#include <raylib.h>

#include "lib/log.hpp"
#include "toolkit/builtin_resources.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/rl_backend.hpp"

namespace {

using namespace quillfen;

struct Report {
    double load_ms = 0;
    double window_rss_mb = 0;
    double peak_rss_mb = 0;
};

double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

void load_serial() {
    const auto& codepoints = font_codepoints();
    for (const auto& face : builtin_faces()) {
        for (int size = kFontSizeMin; size <= kFontSizeMax; size += kFontSizeStep) {
            const Font font =
                LoadFontFromMemory(".ttf", face.bytes.data(), static_cast<int>(face.bytes.size()), size,
                                   codepoints.data(), static_cast<int>(codepoints.size()));
            benchmark::DoNotOptimize(font.texture.id);
        }
    }
}

void load_parallel() {
    RlBackend backend{Point{800, 600}};
    load_fonts(backend);
    benchmark::DoNotOptimize(backend.fonts.size());
}

Report run_child(void (*load)()) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        SetTraceLogLevel(LOG_ERROR);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(800, 600, "font_loading_bench");
        Report report;
        report.window_rss_mb = peak_rss_mb();
        const auto start = std::chrono::steady_clock::now();
        load();
        report.load_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        report.peak_rss_mb = peak_rss_mb();
        const bool sent = write(fds[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    Report report;
    const bool received = read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!received) {
        std::fprintf(stderr, "font_loading_bench: the child reported nothing (is DISPLAY set?)\n");
    }
    return report;
}

void run(benchmark::State& state, void (*load)()) {
    Report last;
    for (auto _ : state) {
        last = run_child(load);
        state.SetIterationTime(last.load_ms / 1000.0);
    }
    state.counters["load_ms"] = last.load_ms;
    state.counters["window_rss_MB"] = last.window_rss_mb;
    state.counters["peak_rss_MB"] = last.peak_rss_mb;
}

void BM_fonts_serial(benchmark::State& state) {
    run(state, load_serial);
}
void BM_fonts_parallel(benchmark::State& state) {
    run(state, load_parallel);
}

BENCHMARK(BM_fonts_serial)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fonts_parallel)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
