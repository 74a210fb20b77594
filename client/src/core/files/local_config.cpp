#include "core/files/local_config.hpp"

#include <charconv>  // shortest number forms
#include <cmath>     // finiteness
#include <mutex>     // the paths that must not be written
#include <set>       // keys seen per object
#include <vector>    // the object stack

#include <nlohmann/json.hpp>  // reading, string escapes

#include "core/files/atomic_file.hpp"  // owner-only atomic writes
#include "lib/log.hpp"                 // records
#include "wire/wire_error.hpp"         // UTF-8 check

namespace quillfen {

namespace {

using Json = nlohmann::json;

// A "cfg" larger than this is no configuration the client wrote.
constexpr std::size_t kMaxLocalConfigSize = 64 * 1024;

// The files that hold what may be the player's only copy of the login key and could not
// be moved aside: this run writes none of them (see set_aside).
struct KeptFiles {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
};

KeptFiles& kept_files() {
    static KeptFiles kept;
    return kept;
}

bool kept(const std::filesystem::path& path) {
    KeptFiles& files = kept_files();
    const std::lock_guard lock(files.mutex);
    return files.paths.contains(path);
}

// Renames the file to "<name>.bad" beside it, readable by its owner only, so that the
// defaults written later do not destroy a login key the file may still hold. A file that
// cannot be moved is kept from being written over instead. The records say why, never
// what the file holds.
void set_aside(const std::filesystem::path& path, std::string_view why) {
    namespace fs = std::filesystem;
    fs::path bad = path;
    bad += kSetAsideSuffix;
    std::error_code error;
    // Before the rename, so that the moved file is never readable by others; a link is
    // moved as it is (its target is not the client's to change).
    if (fs::symlink_status(path, error).type() == fs::file_type::regular)
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                        error);
    fs::rename(path, bad, error);
    if (!error) {
        log::warn(kLocalConfigTarget, "Local cfg file {}: moved to {}, using defaults", why,
                  bad.filename().string());
        return;
    }
    {
        KeptFiles& files = kept_files();
        const std::lock_guard lock(files.mutex);
        files.paths.insert(path);
    }
    log::error(kLocalConfigTarget,
               "Local cfg file {} and cannot be moved to {} ({}): using defaults, it is not written", why,
               bad.filename().string(), error.message());
}

// The shortest text that reads back as the same f32, with ".0" on whole numbers; a
// non-finite number has no JSON form and is written as null.
std::string number_text(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

// A JSON string with the standard escapes, or null; throws the writer's error on bad UTF-8.
std::string text_or_null(const std::string* text) {
    return text == nullptr ? "null" : Json(*text).dump();
}

[[noreturn]] void malformed(std::string reason) {
    throw LocalConfigError{std::move(reason)};
}

std::optional<std::string> optional_text(const Json& value, std::string_view field) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        malformed(fmt::format("has a {} that is neither a text nor null", field));
    }
    return value.get<std::string>();
}

// The record of an already parsed document; throws LocalConfigError or the JSON reader's
// type error for a wrong shape.
LocalConfig from_document(const Json& doc) {
    const Json* window = nullptr;
    const Json* key = nullptr;
    const Json* pid = nullptr;
    if (doc.is_object()) {
        const auto member = [&](const char* name) -> const Json* {
            const auto found = doc.find(name);
            return found == doc.end() ? nullptr : &*found;
        };
        window = member("window");
        key = member("key");
        pid = member("pid");
        if (window == nullptr) {
            malformed("lacks its window");
        }
    } else if (doc.is_array()) {
        if (doc.size() != 3) {
            malformed(fmt::format("is an array of {} elements, not 3", doc.size()));
        }
        window = &doc[0];
        key = &doc[1];
        pid = &doc[2];
    } else {
        malformed("is neither an object nor an array");
    }
    LocalConfig config;
    config.window = window->get<Point>();
    if (key != nullptr) {
        if (auto text = optional_text(*key, "key")) {
            config.key = LoginKey{std::move(*text)};
        }
    }
    if (pid != nullptr) {
        config.pid = optional_text(*pid, "pid");
    }
    return config;
}

bool valid_side(float side) {
    return std::isfinite(side) && side >= 1.0f && side <= kMaxWindowSide;
}

// Parses JSON and fails on a key repeated within one object, which the reader alone
// would silently let the last occurrence win.
Json parse_without_duplicates(std::string_view text) {
    std::vector<std::set<std::string>> open_objects;
    bool repeated = false;
    Json doc = Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                open_objects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                open_objects.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second)
                    repeated = true;
                break;
            default:
                break;
        }
        return true;
    });
    if (repeated) {
        malformed("repeats a field");
    }
    return doc;
}

}  // namespace

std::optional<std::string> serialize_local_config(const LocalConfig& config) {
    try {
        std::string out = "{\n  \"window\": {\n    \"x\": ";
        out += number_text(config.window.x);
        out += ",\n    \"y\": ";
        out += number_text(config.window.y);
        out += "\n  },\n  \"key\": ";
        out += text_or_null(config.key ? &config.key->reveal() : nullptr);
        out += ",\n  \"pid\": ";
        out += text_or_null(config.pid ? &*config.pid : nullptr);
        out += "\n}";
        return out;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::variant<LocalConfig, LocalConfigError> parse_local_config(std::string_view text) {
    LocalConfig config;
    // The reader's own messages quote what it read last (the key, when the file is cut
    // inside it): only fixed reasons leave this function.
    try {
        config = from_document(parse_without_duplicates(text));
    } catch (const Json::parse_error&) {
        return LocalConfigError{"is not JSON"};
    } catch (const Json::type_error&) {
        return LocalConfigError{"has a field of the wrong type"};
    } catch (const Json::exception&) {
        return LocalConfigError{"is not a configuration"};
    } catch (LocalConfigError& e) {
        return std::move(e);
    }
    if (!valid_side(config.window.x) || !valid_side(config.window.y)) {
        log::warn(kLocalConfigTarget, "Window size {} in local cfg is out of range, using {}",
                  to_string(config.window), to_string(kDefaultWindowSize));
        config.window = kDefaultWindowSize;
    }
    return config;
}

LocalConfig read_local_config(const std::filesystem::path& path) {
    auto read = read_whole_file(path, kMaxLocalConfigSize);
    if (const auto* error = std::get_if<std::error_code>(&read)) {
        if (*error == std::errc::no_such_file_or_directory)
            return {};
        if (*error == std::errc::file_too_large)
            set_aside(path, fmt::format("is larger than {} bytes", kMaxLocalConfigSize));
        else
            set_aside(path, fmt::format("cannot be read ({})", error->message()));
        return {};
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    if (wire::check_utf8(bytes.data(), bytes.size())) {
        set_aside(path, "is not UTF-8");
        return {};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto parsed = parse_local_config(text);
    if (auto* error = std::get_if<LocalConfigError>(&parsed)) {
        set_aside(path, error->reason);
        return {};
    }
    return std::get<LocalConfig>(std::move(parsed));
}

std::error_code write_local_config(const LocalConfig& config, const std::filesystem::path& path) {
    if (kept(path)) {
        log::debug(kLocalConfigTarget, "Local cfg not written: the unreadable one is kept");
        return std::make_error_code(std::errc::operation_not_permitted);
    }
    const auto text = serialize_local_config(config);
    const std::error_code error =
        text
            ? write_file_atomically(path, {reinterpret_cast<const std::uint8_t*>(text->data()), text->size()},
                                    FileAccess::OwnerOnly)
            : std::make_error_code(std::errc::illegal_byte_sequence);
    if (error) {
        log::error(kLocalConfigTarget, "Error writing local cfg file: {}", error.message());
    } else {
        log::debug(kLocalConfigTarget, "Write local cfg");
    }
    return error;
}

}  // namespace quillfen
