// log: the one levelled logger of the process.
//
// Every record goes to "log.txt" in the working directory (created or truncated at
// start-up), one line per record:
//   [2026-03-05T17:04:09.031Z INFO  client::network] Connecting 127.0.0.1:63444
// Continuation lines of a message are indented by four spaces. The filter comes from
// LOG_LEVEL (off, error, warn, info, debug, trace; ASCII case ignored; unset = info).
#pragma once

#include <chrono>       // record timestamps
#include <cstdint>      // Level's underlying type
#include <filesystem>   // the log file's path
#include <optional>     // parse results
#include <string>       // formatted records
#include <string_view>  // targets and messages

#include <fmt/format.h>  // "{}" placeholders

namespace quillfen::log {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A record's level, and the filter: a record is written when level <= filter.
enum class Level : std::uint8_t { Off = 0, Error, Warn, Info, Debug, Trace };

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Parses a filter name ("off" … "trace"), ignoring ASCII case and nothing else.
std::optional<Level> parse_level(std::string_view text);

// The filter LOG_LEVEL selects: info when unset or not UTF-8, nullopt for any other bad value.
std::optional<Level> level_from_environment();

// Start-up step: reads LOG_LEVEL and opens "log.txt"; on failure writes a diagnostic to
// standard error and exits the process with status 1.
void setup();

// Installs the logger with an explicit filter and file; returns false (and installs
// nothing) when the file cannot be created. Used by setup() and by tests.
bool install(Level filter, const std::filesystem::path& file);

// The installed filter (Off before install()).
Level filter();

// True when a record of this level would be written.
bool enabled(Level level);

// Formats one record line, trailing line break included.
std::string format_record(std::chrono::system_clock::time_point when, Level level, std::string_view target,
                          std::string_view message);

// Writes one record (already formatted message) when its level passes the filter.
void write(Level level, std::string_view target, std::string_view message);

// Formats and writes a record; the message is built only when the level passes.
template <typename... Args>
void record(Level level, std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    if (enabled(level)) {
        write(level, target, fmt::format(format, std::forward<Args>(args)...));
    }
}

template <typename... Args>
void error(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    record(Level::Error, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void warn(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    record(Level::Warn, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void info(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    record(Level::Info, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void debug(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    record(Level::Debug, target, format, std::forward<Args>(args)...);
}
template <typename... Args>
void trace(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    record(Level::Trace, target, format, std::forward<Args>(args)...);
}

}  // namespace quillfen::log
