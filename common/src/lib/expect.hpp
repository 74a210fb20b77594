// expect: the one way to stop on a violated internal expectation.
//
// A violated expectation (a lookup of a service that must be registered, a decode that
// must succeed) is a programming error, not a recoverable one: it writes a diagnostic
// with the source location to standard error and to the log, then aborts at once.
#pragma once

#include <cstdint>      // line numbers
#include <string_view>  // the message

#include <fmt/format.h>  // QUILLFEN_EXPECT's message

namespace quillfen {

// Where a call was written; current() as a default argument gives the caller's place.
// (std::source_location is not available with every compiler we build with.)
struct SourceLocation {
    const char* file = "";
    const char* function = "";
    std::uint_least32_t line = 0;

    // The location of the call site when used as a default argument.
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE()) {
        return {file, function, line};
    }
};

// Writes "file:line: message" to standard error and the log, then aborts.
[[noreturn]] void fail_expectation(std::string_view message,
                                   SourceLocation where = SourceLocation::current());

}  // namespace quillfen

// Aborts with the formatted message and this source location unless cond holds.
#define QUILLFEN_EXPECT(cond, ...)                                  \
    do {                                                            \
        if (!(cond))                                                \
            ::quillfen::fail_expectation(fmt::format(__VA_ARGS__)); \
    } while (false)
