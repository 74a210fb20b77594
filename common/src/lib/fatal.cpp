#include "lib/fatal.hpp"

#include <cstdio>   // the diagnostic on standard error
#include <cstdlib>  // _Exit, abort

namespace quillfen {

void fatal_message(std::string_view target, std::string_view message) {
    log::error(target, "{}", message);
    // Other threads may still be running: end without running static destructors under them.
    std::fflush(nullptr);
    std::_Exit(1);
}

void abort_with(std::string_view message, std::source_location where) {
    const auto text = fmt::format("{}:{}: {}", where.file_name(), where.line(), message);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    log::error("panic", "{}", text);
    std::abort();
}

}  // namespace quillfen
