// bench_blocks: what the frame benchmarks share. Each compares the client's loop with a
// bare raylib loop in alternating blocks of frames after a warm-up, in one process, so
// that drift on a shared machine hits both; times are in milliseconds.
// Depends on: raylib (textures), <chrono> (the clock).
#pragma once

#include <algorithm>  // sort
#include <chrono>     // the clock
#include <utility>    // move
#include <vector>     // times

#include <raylib.h>  // textures

namespace quillfen::bench {

using Clock = std::chrono::steady_clock;

// Frames drawn before timing, the blocks per loop and the frames per block.
inline constexpr int kWarmup = 60;
inline constexpr int kBlocks = 10;
inline constexpr int kBlockFrames = 30;

inline double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The median and the 99th percentile of a run's times.
struct Figures {
    double median = 0;
    double p99 = 0;
};

inline Figures figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 99 / 100]};
}

inline double median(std::vector<double> times) {
    return figures(std::move(times)).median;
}

// A texture of one colour, standing in for a server's picture.
inline Texture2D plain_texture(int w, int h, Color c) {
    Image image = GenImageColor(w, h, c);
    Texture2D t = LoadTextureFromImage(image);
    UnloadImage(image);
    return t;
}

}  // namespace quillfen::bench
