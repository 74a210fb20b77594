// text: helpers of text drawing. The drawing operations themselves are members of
// RlBackend (declared in rl_backend.hpp, defined in text.cpp): every typeface is used at
// its loaded size with spacing 1, and culling runs before any typeface lookup or copy.
//
// Texts from the server may hold NUL bytes or broken UTF-8: a text is handed to the
// library cut at its first NUL, and broken sequences are drawn as the fallback glyph.
#pragma once

#include <string>       // NUL-terminated copies
#include <string_view>  // texts
#include <vector>       // split pieces

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The text up to (not including) its first NUL, as a NUL-terminated copy.
std::string c_text(std::string_view text);

// The pieces between every separator, empty pieces included ("a,,b" -> "a", "", "b").
std::vector<std::string_view> split_all(std::string_view text, char separator);

}  // namespace quillfen
