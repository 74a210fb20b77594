// color: colours made from "#rrggbb" texts, and the ink and card-number colours.
// Depends on: raylib (Color), lib/fatal (a bad text stops the process).
#pragma once

#include <string_view>  // colour texts

#include <raylib.h>  // Color

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The dark ink of texts and outlines on light card and input backgrounds.
inline constexpr Color kInk{43, 42, 40, 255};
// A card's attack and debuff numbers, and the effects that change them.
inline constexpr Color kAttackColor{14, 150, 34, 255};
inline constexpr Color kDebuffColor{212, 21, 59, 255};

// Colours from hexadecimal text.
struct GameColor {
    // The opaque colour of "#" and six hexadecimal digits (either case). A text that does
    // not start with exactly one "#" writes "Incorrect input hex {}" (client::color) and
    // exits 1; a wrong length or a non-hexadecimal digit is a programming error (abort).
    static Color from_hex(std::string_view text);
};

}  // namespace quillfen
