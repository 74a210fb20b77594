// rarity_colors: the colour texts of the card rarities and of the craft-item tiers, as the
// card frames, tiles and tooltips show them.
#pragma once

#include <array>        // RARITY_COLORS
#include <string_view>  // colour texts

#include "model/tier.hpp"  // item tiers

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The colour text of each rarity, indexed by the rarity's index (Normal, Rare, Epic,
// Legendary). Converted with GameColor::from_hex where it is drawn.
inline constexpr std::array<std::string_view, 4> RARITY_COLORS{"#393942", "#0070dd", "#a335ee", "#ff8000"};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The colour text of an item of that tier: 2 blue, 3 purple, 4 orange, any other grey.
std::string_view tier_color(Tier tier);

}  // namespace quillfen
