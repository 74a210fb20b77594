// color: colours made from "#rrggbb" texts. The named colours are the palette's (included
// here for the files that still take them from this header).
#pragma once

#include <string_view>  // colour texts

#include <raylib.h>  // Color

#include "toolkit/palette.hpp"  // the named colours

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Colours from hexadecimal text.
struct GameColor {
    // The opaque colour of "#" and six hexadecimal digits (either case). A text that does
    // not start with exactly one "#" writes "Incorrect input hex {}" (client::color) and
    // exits 1; a wrong length or a non-hexadecimal digit is a programming error (abort).
    static Color from_hex(std::string_view text);
};

}  // namespace quillfen
