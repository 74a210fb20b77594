// local_config: the local configuration record and its file "cfg" in the working
// directory (window size to open with, and the login the server issued last).
//
// "cfg" is pretty-printed JSON, two-space indent, keys "window", "key", "pid" in that
// order, the window as {"x", "y"}, absent texts as null, numbers in their shortest f32
// form with ".0" on whole numbers, no final line break. It is read as that object (other
// keys skipped, "key"/"pid" optional) or as the array [window, key, pid], the window as an
// object or as [x, y]. It holds the login key, so it is written readable by its owner only,
// and atomically (see atomic_file). A malformed file, or a window size outside 1..16384,
// gives the defaults with a warning record; it never stops the client.
// Depends on: model/login_key (the key never reaches a record), toolkit/point (the size),
//             core/files/atomic_file (writes), lib/log (records), nlohmann_json (reading).
#pragma once

#include <filesystem>    // the file's path
#include <optional>      // absent texts
#include <string>        // the player id, the file's text
#include <string_view>   // the file's text
#include <system_error>  // write failures
#include <variant>       // parse results

#include "model/login_key.hpp"
#include "toolkit/point.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The window size used when "cfg" has none (or one out of range).
inline constexpr Point kDefaultWindowSize{1336.0f, 900.0f};
// The largest window side "cfg" may ask for; the smallest is 1.
inline constexpr float kMaxWindowSide = 16384.0f;
// The file's name, relative to the working directory.
inline constexpr std::string_view kLocalConfigFile = "cfg";
// Target of the records about "cfg".
inline constexpr std::string_view kLocalConfigTarget = "client::app";

struct LocalConfig {
    // The window size to open with (x = width, y = height).
    Point window = kDefaultWindowSize;
    // The login key of the last successful login.
    std::optional<LoginKey> key;
    // The player id of the last successful login.
    std::optional<std::string> pid;

    bool operator==(const LocalConfig&) const = default;
};

// Why a text is not a local configuration.
struct LocalConfigError {
    std::string reason;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The exact text of "cfg" for the record; nullopt when a text is not UTF-8.
std::optional<std::string> serialize_local_config(const LocalConfig& config);

// Parses the text of "cfg" (either accepted shape); a window size outside 1..16384 or not
// finite is replaced by the default with a warning record.
std::variant<LocalConfig, LocalConfigError> parse_local_config(std::string_view text);

// Reads "cfg": defaults when the file is absent, unreadable or not UTF-8 (silently) and
// when it is malformed (with a warning record).
LocalConfig read_local_config(const std::filesystem::path& path = kLocalConfigFile);

// Writes "cfg" atomically, owner-only; records "Write local cfg" (debug) or
// "Error writing local cfg file: {}" (error) and returns the failure, if any.
std::error_code write_local_config(const LocalConfig& config,
                                   const std::filesystem::path& path = kLocalConfigFile);

}  // namespace quillfen
