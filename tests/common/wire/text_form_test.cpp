/*
 * Pins the exact output of two float formats: to_text, which marks whole numbers with ".0" and
 * uses exponents at the extremes, and append_plain_float, which does neither.
 */
#include "wire/text_form.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quillfen::wire {
namespace {

TEST(WireText, FloatsSwitchToExponentOnlyAtTheExtremes) {
    // The switch lies between 1e15 and 1e16 for large values, and below 1e-4 for small ones.
    const std::pair<float, const char*> cases[] = {
        {100000000.0f, "100000000.0"},
        {1e15f, "1000000000000000.0"},
        {1e16f, "1e16"},
        {-2.5e20f, "-2.5e20"},
        {1e-4f, "0.0001"},
        {1.5e-5f, "1.5e-5"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& [v, want] : cases)
        EXPECT_EQ(to_text(v), want);
}

TEST(WireText, PlainFloatsPadShortestDigitsWithZeros) {
    // 1e20f is really 100000002004087734272, but only its shortest digit, 1, is kept and zeros
    // fill the rest.
    const std::pair<float, const char*> cases[] = {
        {1e20f, "100000000000000000000"},
        {1e-7f, "0.0000001"},
        {123.25f, "123.25"},
        {2.0f, "2"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [v, want] : cases) {
        std::string out;
        append_plain_float(out, v);
        EXPECT_EQ(out, want);
    }
}

}  // namespace
}  // namespace quillfen::wire
