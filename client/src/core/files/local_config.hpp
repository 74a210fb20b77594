// local_config: the local configuration record and its file "cfg" in the working
// directory (window size to open with, and the login the server issued last).
//
// "cfg" is pretty-printed JSON, two-space indent, keys "window", "key", "pid" in that
// order, the window as {"x", "y"}, absent texts as null, numbers in their shortest f32
// form with ".0" on whole numbers, no final line break. It is read as that object (other
// keys skipped, "key"/"pid" optional) or as the array [window, key, pid], the window as an
// object or as [x, y]. It holds the login key, so it is written readable by its owner only,
// and atomically (see atomic_file). A window size outside 1..16384 gives the default size
// with a warning record. A file that is there but cannot be used (unreadable, too large,
// not UTF-8, not a configuration) gives the defaults and is moved aside to "cfg.bad",
// owner-only, so that the next write does not destroy a key it may hold; its text is never
// logged. It never stops the client.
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
// What a file that is not a configuration is renamed to: its name and this ("cfg.bad").
inline constexpr std::string_view kSetAsideSuffix = ".bad";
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

// Why a text is not a local configuration: a fixed phrase ("is not JSON"), never any of
// the text itself.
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

// Reads "cfg": the defaults when the file is absent (silently) or cannot be used (it is
// then moved aside with a warning record; when even that fails, an error record, and this
// run never writes over it).
LocalConfig read_local_config(const std::filesystem::path& path = kLocalConfigFile);

// Writes "cfg" atomically, owner-only; records "Write local cfg" (debug) or
// "Error writing local cfg file: {}" (error) and returns the failure, if any. A file that
// read_local_config could not move aside is not written (operation not permitted).
std::error_code write_local_config(const LocalConfig& config,
                                   const std::filesystem::path& path = kLocalConfigFile);

}  // namespace quillfen
