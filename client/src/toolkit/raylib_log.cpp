/*
 * Turns raylib's printf-style trace calls into log records, folding repeated warnings and errors
 * into counts. route_raylib_log() installs on_trace as the callback, which formats each line and,
 * for a warning or error, looks its text up in a list shared by all threads under one mutex. The
 * other two functions read that same state: one copies the latest warning, the other drains the
 * counts.
 */
#include "toolkit/raylib_log.hpp"

#include <cstdarg>  // raylib's va_list
#include <cstdio>   // vsnprintf
#include <cstdlib>  // getenv
#include <mutex>    // the repeat counts
#include <string>   // first lines
#include <vector>   // the formats seen

#include <raylib.h>  // SetTraceLogCallback, log levels

#include "lib/log.hpp"

namespace quillfen {
namespace {

constexpr std::string_view kTarget = "raylib";
// raylib's own lines are short; a longer one is cut.
constexpr std::size_t kLineBytes = 512;
// Warnings remembered for counting; raylib raises far fewer distinct ones than this.
constexpr std::size_t kMaxWarnings = 256;

struct Seen {
    std::string line;
    log::Level level = log::Level::Warn;
    // Occurrences since the last report, not counting the one that was written.
    unsigned repeats = 0;
};

struct Repeats {
    std::mutex mutex;
    std::vector<Seen> seen;
    std::string last_warning;
};

Repeats& repeats() {
    // The typeface workers that trace are joined before the client exits.
    static Repeats state;
    return state;
}

log::Level level_of(int raylib_level) {
    switch (raylib_level) {
        case LOG_TRACE:
            return log::Level::Trace;
        case LOG_DEBUG:
            return log::Level::Debug;
        case LOG_INFO:
            return log::Level::Info;
        case LOG_WARNING:
            return log::Level::Warn;
        default:
            return log::Level::Error;  // LOG_ERROR and LOG_FATAL
    }
}

void on_trace(int raylib_level, const char* format, va_list args) {
    const log::Level level = level_of(raylib_level);
    // Level runs from most to least severe, so this covers Warn and Error. They skip the enabled()
    // test below and are remembered whatever the log's threshold.
    const bool warning = level <= log::Level::Warn;
    if (format == nullptr || (!warning && !log::enabled(level))) {
        return;
    }
    char line[kLineBytes];
    // Cuts at 511 characters plus the terminator, so warnings that differ only beyond that count
    // as one.
    if (std::vsnprintf(line, sizeof line, format, args) < 0) {
        return;
    }
    Repeats& state = repeats();
    {
        std::lock_guard lock(state.mutex);
        if (warning) {
            state.last_warning = line;
        }
        if (warning) {
            for (Seen& seen : state.seen) {
                if (seen.line == line) {
                    ++seen.repeats;
                    return;
                }
            }
            // Once the list is full, a new warning is still written, but each time it occurs.
            if (state.seen.size() < kMaxWarnings) {
                state.seen.push_back(Seen{line, level, 0});
            }
        }
    }
    log::write(level, kTarget, line);
}

}  // namespace

void route_raylib_log() {
    SetTraceLogLevel(std::getenv("RL_TRACE") != nullptr ? LOG_TRACE : LOG_INFO);
    SetTraceLogCallback(on_trace);
}

std::string last_raylib_warning() {
    Repeats& state = repeats();
    std::lock_guard lock(state.mutex);
    return state.last_warning;
}

void report_raylib_repeats() {
    // Copied out so that the mutex is not held while logging.
    std::vector<Seen> repeated;
    {
        Repeats& state = repeats();
        std::lock_guard lock(state.mutex);
        for (Seen& seen : state.seen) {
            if (seen.repeats > 0) {
                repeated.push_back(seen);
                // The entry itself stays, so a later occurrence is again counted rather than
                // written.
                seen.repeats = 0;
            }
        }
    }
    for (const Seen& seen : repeated) {
        log::record(seen.level, kTarget, "{} ({} times in all)", seen.line, seen.repeats + 1);
    }
}

}  // namespace quillfen
