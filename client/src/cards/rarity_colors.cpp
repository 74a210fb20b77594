#include "cards/rarity_colors.hpp"

#include <cstddef>  // indexes

namespace quillfen {

// Tiers 2 to 4 take the colours of the rarities above Normal, every other tier Normal's.
std::string_view tier_color(Tier tier) {
    return tier.value >= 2 && tier.value <= 4 ? RARITY_COLORS[static_cast<std::size_t>(tier.value - 1)]
                                              : RARITY_COLORS[0];
}

}  // namespace quillfen
