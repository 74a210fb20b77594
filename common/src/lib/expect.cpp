/*
 * Ends the process on a broken expectation, printing to standard error first, so the message shows
 * even when no log file is installed.
 */
#include "lib/expect.hpp"

#include <cstdio>   // standard error
#include <cstdlib>  // std::abort

#include "lib/log.hpp"

namespace quillfen {

void fail_expectation(std::string_view message, SourceLocation where) {
    const std::string line = fmt::format("{}:{}: {}: {}", where.file, where.line, where.function, message);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    log::error("common::lib::expect", "{}", line);
    std::abort();
}

}  // namespace quillfen
