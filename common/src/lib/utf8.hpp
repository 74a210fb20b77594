// utf8: checking that outside text (arguments, environment, pastes) is well-formed UTF-8.
//
//   valid_utf8(text)  no stray or missing continuation bytes, overlong forms, surrogates
//                     or values past U+10FFFF
#pragma once

#include <string_view>  // the text

namespace quillfen {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool valid_utf8(std::string_view text);

}  // namespace quillfen
