// color: colours made from "#rrggbb" texts, and the rarity and item tier colours.
// Depends on: raylib (Color), lib/fatal (a bad text stops the process), model/tier.
#pragma once

#include <array>        // RARITY_COLORS
#include <string_view>  // colour texts

#include <raylib.h>  // Color

#include "model/tier.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The colour text of each rarity, indexed by the rarity's index (Normal, Rare, Epic,
// Legendary). Converted with GameColor::from_hex where it is drawn.
inline constexpr std::array<std::string_view, 4> RARITY_COLORS{"#393942", "#0070dd", "#a335ee", "#ff8000"};

// The dark ink of texts and outlines on light card and input backgrounds.
inline constexpr Color kInk{43, 42, 40, 255};
// A card's attack and debuff numbers, and the effects that change them.
inline constexpr Color kAttackColor{14, 150, 34, 255};
inline constexpr Color kDebuffColor{212, 21, 59, 255};

// The colour text of an item of that tier: 2 blue, 3 purple, 4 orange, any other grey.
std::string_view tier_color(Tier tier);

// Colours from hexadecimal text.
struct GameColor {
    // The opaque colour of "#" and six hexadecimal digits (either case). A text that does
    // not start with exactly one "#" writes "Incorrect input hex {}" (client::color) and
    // exits 1; a wrong length or a non-hexadecimal digit is a programming error (abort).
    static Color from_hex(std::string_view text);
};

}  // namespace quillfen
