// fatal: stopping on a failure the program cannot work around.
//
//   fatal(target, fmt, args...)  a failure the program cannot work around (a missing
//                                texture, a bad colour text, a failed start-up step):
//                                one error record under the module's target, exit 1.
//   QUILLFEN_EXPECT (lib/expect.hpp) is the other way: a violated internal expectation.
#pragma once

#include <string_view>  // targets and messages

#include <fmt/format.h>  // "{}" placeholders

#include "lib/log.hpp"  // the error record

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Writes one error record (already formatted) under target and exits with status 1.
[[noreturn]] void fatal_message(std::string_view target, std::string_view message);

// Formats and writes one error record under target, then exits with status 1.
template <typename... Args>
[[noreturn]] void fatal(std::string_view target, fmt::format_string<Args...> format, Args&&... args) {
    fatal_message(target, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace quillfen
