/*
 * Checks two number helpers at their edges: conversion from floating point to 64-bit integers that
 * clamps instead of overflowing, and a plain decimal form of a float.
 */
#include "model/numbers.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quillfen {
namespace {

TEST(Numbers, SaturatingConversions) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Fractions are cut toward zero. 9223372036854775808.0 is 2^63, one past the largest integer,
    // so it clamps; -2^63 is itself the smallest integer. A bare cast would be undefined for
    // out-of-range values and NaN, which here gives 0.
    const std::pair<double, std::int64_t> doubles[] = {
        {4.9, 4},
        {-4.9, -4},
        {9223372036854775808.0, kMax},
        {-9223372036854775808.0, kMin},
        {1e300, kMax},
        {-1e300, kMin},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [v, want] : doubles)
        EXPECT_EQ(saturating_i64(v), want) << v;
    EXPECT_EQ(saturating_i64(4.5f), 4);
    EXPECT_EQ(saturating_i64(9.3e18f), kMax);
    EXPECT_EQ(saturating_i64(-9.3e18f), kMin);
    EXPECT_EQ(saturating_i64(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Numbers, DisplayFormHasNoExponentNorTrailingZero) {
    const std::pair<float, const char*> cases[] = {
        {2.0f, "2"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {-3.0f, "-3"},
        {0.0f, "0"},
        {25.0f, "25"},
        {2.09f, "2.09"},
        {1e20f, "100000000000000000000"},
        {1e-7f, "0.0000001"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& [v, want] : cases)
        EXPECT_EQ(display_number(v), want);
    // The maximum is about 3.4e38, so written out it has 39 digits and no fraction.
    EXPECT_EQ(display_number(std::numeric_limits<float>::max()).size(), 39u);
}

}  // namespace
}  // namespace quillfen
