// fatal: the two ways the process stops on purpose.
//
//   fatal(target, fmt, args...)  a failure the program cannot work around (a missing
//                                texture, a bad colour text, a failed start-up step):
//                                one error record under the module's target, exit 1.
//   QF_EXPECT(cond, fmt, args...) an internal expectation (a broken invariant, a
//                                programming error): a diagnostic with the source
//                                location on standard error and in the log, then abort.
// Depends on: lib/log (the error record), fmt (message formatting).
#pragma once

#include <source_location>  // where an expectation failed
#include <string_view>      // targets and messages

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

// Prints "<file>:<line>: <message>" to standard error and the log, then aborts.
[[noreturn]] void abort_with(std::string_view message,
                             std::source_location where = std::source_location::current());

}  // namespace quillfen

// Aborts with the source location and the formatted diagnostic unless cond holds.
#define QF_EXPECT(cond, ...)                                                                       \
    do {                                                                                           \
        if (!(cond)) [[unlikely]] {                                                                \
            ::quillfen::abort_with(::fmt::format(__VA_ARGS__), ::std::source_location::current()); \
        }                                                                                          \
    } while (false)
