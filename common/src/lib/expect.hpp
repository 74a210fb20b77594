// expect: the one way to stop on a violated internal expectation.
//
// A violated expectation (a lookup of a service that must be registered, a decode that
// must succeed) is a programming error, not a recoverable one: it writes a diagnostic
// with the source location to standard error and to the log, then aborts at once.
// Depends on: lib/log (the error record), fmt (the message).
#pragma once

#include <source_location>  // where the expectation was stated
#include <string_view>      // the message

#include <fmt/format.h>  // QUILLFEN_EXPECT's message

namespace quillfen {

// Writes "file:line: function: message" to standard error and the log, then aborts.
[[noreturn]] void fail_expectation(std::string_view message,
                                   std::source_location where = std::source_location::current());

}  // namespace quillfen

// Aborts with the formatted message and this source location unless cond holds.
#define QUILLFEN_EXPECT(cond, ...)                                  \
    do {                                                            \
        if (!(cond))                                                \
            ::quillfen::fail_expectation(fmt::format(__VA_ARGS__)); \
    } while (false)
