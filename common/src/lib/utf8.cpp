#include "lib/utf8.hpp"

#include "wire/wire_error.hpp"  // the decoder's check, which is the one definition of well-formed

namespace quillfen {

bool valid_utf8(std::string_view text) {
    return !wire::check_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace quillfen
