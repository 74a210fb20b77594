/*
 * Pins down the order of the rarities, their two text forms, their one-byte wire form and the two
 * ways they multiply a number. Both tests walk tables of expected values. The second runs scale
 * and score_scale_soft on the same input, so a row sets the exact integer result beside the one
 * that goes through 32-bit floating point.
 */
#include "model/rarity.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(Rarity, OrderNamesAndBytes) {
    EXPECT_LT(Rarity::Normal, Rarity::Rare);
    EXPECT_LT(Rarity::Rare, Rarity::Epic);
    EXPECT_LT(Rarity::Epic, Rarity::Legendary);
    const std::tuple<Rarity, const char*, const char*> cases[] = {
        {Rarity::Normal, "normal", "Normal"},
        {Rarity::Rare, "rare", "Rare"},
        {Rarity::Epic, "epic", "Epic"},
        {Rarity::Legendary, "legendary", "Legendary"},
    };
    for (const auto& [r, shown, text] : cases) {
        EXPECT_EQ(display(r), shown);
        EXPECT_EQ(wire::to_text(r), text);
    }
    EXPECT_EQ(wire::encode(Rarity::Epic), std::vector<std::uint8_t>{2});
    // The error carries the allowed range, 0 to 3, and then the byte found, so 4 is the smallest
    // byte refused.
    const std::vector<std::uint8_t> four{4};
    EXPECT_EQ(wire::decode<Rarity>(four).error(),
              (wire::WireError{wire::UnexpectedVariant{"Rarity", 0, 3, 4}}));
}

struct ScaleCase {
    Rarity rarity;
    std::int64_t n;
    std::int64_t scaled;
    std::int64_t soft;
};

TEST(Rarity, ScalingsRoundHalfAwayAndClamp) {
    // The factors are 1, 2, 3 and 4 for scale and 1, 1.5, 2 and 3 for the soft form. Rare with -3
    // gives -4.5 there, which becomes -5. Legendary with kMax / 3 expects kMax although three
    // times it is kMax - 1: the 32-bit work rounds the product past the end and the clamp brings
    // it back.
    const ScaleCase cases[] = {
        {Rarity::Normal, 3, 3, 3},
        {Rarity::Rare, 3, 6, 5},
        {Rarity::Rare, -3, -6, -5},
        {Rarity::Rare, 1, 2, 2},  // 1.5 rounds up
        {Rarity::Rare, -1, -2, -2},
        {Rarity::Epic, 5, 15, 10},
        {Rarity::Legendary, 5, 20, 15},
        {Rarity::Legendary, 0, 0, 0},
        // Normal never converts: the extremes pass through exactly.
        {Rarity::Normal, kMax, kMax, kMax},
        {Rarity::Normal, kMin, kMin, kMin},
        {Rarity::Normal, kMax - 1, kMax - 1, kMax - 1},
        // Every other rarity clamps at the ends of the i64 range.
        {Rarity::Legendary, kMax, kMax, kMax},
        {Rarity::Legendary, kMax / 3, kMax, kMax},
        {Rarity::Rare, kMax, kMax, kMax},
        {Rarity::Rare, kMin, kMin, kMin},
        {Rarity::Epic, kMin / 2, kMin, kMin},
        // Beyond 2^24 the soft scaling works on the nearest 32-bit value.
        {Rarity::Rare, 16777217, 33554434, 25165824},
        {Rarity::Epic, 16777217, 50331651, 33554432},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scale(c.rarity, c.n), c.scaled) << wire::to_text(c.rarity) << " " << c.n;
        EXPECT_EQ(score_scale_soft(c.rarity, c.n), c.soft) << wire::to_text(c.rarity) << " " << c.n;
    }
}

}  // namespace
}  // namespace quillfen
