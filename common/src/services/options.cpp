/*
 * Scans the arguments in order and returns a copy of the first match's value.
 */
#include "services/options.hpp"

namespace quillfen {

std::optional<std::string> find_option(std::span<const std::string> args, std::string_view name) {
    // subspan(1) below needs at least one argument, and an empty name would match "=x".
    if (name.empty() || args.empty())
        return std::nullopt;
    for (const std::string_view arg : args.subspan(1)) {
        const auto eq = arg.find('=');
        if (eq == std::string_view::npos)
            continue;
        if (arg.substr(0, eq) == name)
            return std::string{arg.substr(eq + 1)};
    }
    return std::nullopt;
}

}  // namespace quillfen
