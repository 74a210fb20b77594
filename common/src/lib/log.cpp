/*
 * Formats log records and appends them to one file shared by all threads. write() drops a record
 * whose level is past the atomic filter, builds the line without holding a lock, then takes the
 * sink's mutex to write and flush it. The filter starts at Off, so records are dropped until
 * install() has opened a file and stored a level.
 */
#include "lib/log.hpp"

#include "lib/utf8.hpp"  // values read from the environment

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace quillfen::log {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Sink {
    std::mutex lock;
    std::unique_ptr<std::FILE, FileCloser> file;
};

std::atomic<Level> g_filter{Level::Off};

Sink& sink() {
    static Sink s;
    return s;
}

// Both tables are indexed by Level's numeric value, and parse_level casts an index back to Level,
// so their order must match the enum.
constexpr std::array<std::string_view, 6> kNames{"off", "error", "warn", "info", "debug", "trace"};
constexpr std::array<std::string_view, 6> kLabels{"OFF  ", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE"};

}  // namespace

std::optional<Level> parse_level(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const auto name = kNames[i];
        if (name.size() != text.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k) {
            char c = text[k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            same = c == name[k];
        }
        if (same)
            return static_cast<Level>(i);
    }
    return std::nullopt;
}

std::optional<Level> level_from_environment() {
    const char* value = std::getenv("LOG_LEVEL");
    if (value == nullptr || !valid_utf8(value))
        return Level::Info;
    return parse_level(value);
}

void setup() {
    const auto level = level_from_environment();
    if (!level) {
        std::fprintf(stderr,
                     "Invalid LOG_LEVEL value \"%s\": expected off, error, warn, info, debug or trace\n",
                     std::getenv("LOG_LEVEL"));
        std::exit(1);
    }
    if (!install(*level, "log.txt")) {
        std::fprintf(stderr, "Can't create log file: %s\n", std::strerror(errno));
        std::exit(1);
    }
}

bool install(Level level, const std::filesystem::path& file) {
    // Opened before the sink is touched, so a failed open leaves an earlier file and filter in
    // place.
    std::unique_ptr<std::FILE, FileCloser> f{std::fopen(file.c_str(), "wb")};
    if (!f)
        return false;
    auto& s = sink();
    std::lock_guard guard{s.lock};
    // Closes any earlier file; the lock keeps writers off it meanwhile.
    s.file = std::move(f);
    g_filter.store(level, std::memory_order_release);
    return true;
}

Level filter() {
    return g_filter.load(std::memory_order_acquire);
}

bool enabled(Level level) {
    // Off is 0 and would pass the comparison with every filter, so it is excluded by name.
    return level != Level::Off && static_cast<std::uint8_t>(level) <= static_cast<std::uint8_t>(filter());
}

std::string format_record(std::chrono::system_clock::time_point when, Level level, std::string_view target,
                          std::string_view message) {
    using namespace std::chrono;
    // Rounding down keeps the time of day non-negative before 1970: -1 ms falls on 1969-12-31 at
    // 23:59:59.999.
    const auto ms = floor<milliseconds>(when);
    const auto day = floor<days>(ms);
    const year_month_day ymd{day};
    const hh_mm_ss hms{ms - day};
    std::string out =
        fmt::format("[{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z {} {}] ", static_cast<int>(ymd.year()),
                    static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                    hms.minutes().count(), hms.seconds().count(), hms.subseconds().count(),
                    kLabels[static_cast<std::size_t>(level)], target);
    out.reserve(out.size() + message.size() + 1);
    for (const char c : message) {
        out.push_back(c);
        if (c == '\n')
            out.append("    ");
    }
    out.push_back('\n');
    return out;
}

void write(Level level, std::string_view target, std::string_view message) {
    if (!enabled(level))
        return;
    const auto line = format_record(std::chrono::system_clock::now(), level, target, message);
    auto& s = sink();
    std::lock_guard guard{s.lock};
    if (!s.file)
        return;
    std::fwrite(line.data(), 1, line.size(), s.file.get());
    // Flushed after each record, because fail_expectation aborts right after logging and abort
    // need not flush open streams.
    std::fflush(s.file.get());
}

}  // namespace quillfen::log
