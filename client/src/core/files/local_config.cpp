#include "core/files/local_config.hpp"

#include <charconv>  // shortest number forms
#include <cmath>     // finiteness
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
        malformed(fmt::format("\"{}\" is neither a string nor null", field));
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
            malformed("missing field \"window\"");
        }
    } else if (doc.is_array()) {
        if (doc.size() != 3) {
            malformed(fmt::format("an array of {} elements, expected 3", doc.size()));
        }
        window = &doc[0];
        key = &doc[1];
        pid = &doc[2];
    } else {
        malformed("neither an object nor an array");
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
    std::string repeated;
    Json doc = Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                open_objects.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                open_objects.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second &&
                    repeated.empty()) {
                    repeated = parsed.get<std::string>();
                }
                break;
            default:
                break;
        }
        return true;
    });
    if (!repeated.empty()) {
        malformed(fmt::format("duplicate field \"{}\"", repeated));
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
    try {
        config = from_document(parse_without_duplicates(text));
    } catch (const Json::exception& e) {
        return LocalConfigError{e.what()};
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
        if (*error == std::errc::file_too_large) {
            log::warn(kLocalConfigTarget, "Local cfg file is larger than {} bytes, using defaults",
                      kMaxLocalConfigSize);
        }
        return {};
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    if (wire::check_utf8(bytes.data(), bytes.size())) {
        return {};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto parsed = parse_local_config(text);
    if (auto* error = std::get_if<LocalConfigError>(&parsed)) {
        log::warn(kLocalConfigTarget, "Malformed local cfg file, using defaults: {}", error->reason);
        return {};
    }
    return std::get<LocalConfig>(std::move(parsed));
}

std::error_code write_local_config(const LocalConfig& config, const std::filesystem::path& path) {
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
