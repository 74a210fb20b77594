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

}  // namespace quillfen
