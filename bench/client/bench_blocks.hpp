// bench_blocks: what the frame benchmarks share. Each compares the client's loop with a
// bare raylib loop in alternating blocks of frames after a warm-up, in one process, so
// that drift on a shared machine hits both; times are in milliseconds.
#pragma once

#include <sys/wait.h>  // reaping a child
#include <unistd.h>    // fork, pipe, exec

#include <algorithm>  // sort
#include <chrono>     // the clock
#include <string>     // a child's arguments and report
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

// Runs this program again with args and, last, the number of a pipe's writing end; returns
// what the child wrote there before it ended (empty when nothing).
inline std::string child_report(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::vector<std::string> words{"/proc/self/exe"};
        words.insert(words.end(), args.begin(), args.end());
        words.push_back(std::to_string(fds[1]));
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string{};
}

}  // namespace quillfen::bench
