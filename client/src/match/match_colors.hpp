// match_colors: the colours the match screen and its windows share.
#pragma once

#include <raylib.h>  // Color

#include "toolkit/color.hpp"  // the shared ink (kInk): texts, bid amounts, titles

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Labels, round headers, drawn results, a draw's title.
inline constexpr Color kMatchLabel{57, 57, 66, 255};
// A won cell, a placed bid, a rise of rating.
inline constexpr Color kMatchWinner{14, 150, 34, 255};
// A lost cell, a fall of rating.
inline constexpr Color kMatchLoser{212, 21, 59, 255};
// Gold amounts, the panel's edges.
inline constexpr Color kMatchGold{192, 129, 55, 255};
// Debuff numbers, "Surrender", a lost match's title, the right-hand profile name.
inline constexpr Color kMatchDebuffRed{194, 63, 16, 255};
// Attack numbers, the left-hand profile name.
inline constexpr Color kMatchAttackGreen{89, 153, 106, 255};

}  // namespace quillfen
