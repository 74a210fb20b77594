/*
 * Parses each rarity's hex colour and compares it, channel by channel, with the expected opaque
 * colour.
 */
#include "cards/rarity_colors.hpp"

#include <gtest/gtest.h>

#include "toolkit/color.hpp"

namespace quillfen {
namespace {

bool same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(GameColor, RarityColoursAreTheTableColours) {
    // Matched to RARITY_COLORS by index, so both need the same order and this list must not be the
    // shorter one.
    const Color want[] = {{57, 57, 66, 255}, {0, 112, 221, 255}, {163, 53, 238, 255}, {255, 128, 0, 255}};
    for (std::size_t i = 0; i < RARITY_COLORS.size(); ++i) {
        EXPECT_TRUE(same(GameColor::from_hex(RARITY_COLORS[i]), want[i])) << RARITY_COLORS[i];
    }
}

}  // namespace
}  // namespace quillfen
