/*
 * Checks the small value types that the toolkit computes with: the text and JSON forms of a point,
 * random points inside and around a rectangle, and number conversions that clamp instead of
 * overflowing. Most checks are tables of exact results. The random ones draw 20000 points and test
 * the bounds of each, so they hold for any seed.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "toolkit/point.hpp"
#include "toolkit/random.hpp"
#include "toolkit/rect.hpp"
#include "toolkit/saturate.hpp"

namespace quillfen {
namespace {

TEST(Point, TextFormHasTwoDecimals) {
    EXPECT_EQ(to_string(Point{1336, 900}), "1336.00,900.00");
    EXPECT_EQ(to_string(Point{0.5f, -3}), "0.50,-3.00");
    EXPECT_EQ(to_string(Point{0.004f, 0}), "0.00,0.00");
}

TEST(Point, JsonReadsObjectOrPairAndWritesObject) {
    struct Case {
        const char* text;
        Point want;
    };
    // Key order doesn't matter and unknown keys are skipped, but the array form needs exactly two
    // elements.
    const Case good[] = {
        {R"({"y": 2, "x": 1})", {1, 2}},
        {"[1, 2]", {1, 2}},
        {R"({"x": 1.5, "y": -2, "z": "skipped"})", {1.5f, -2}},
    };
    for (const auto& c : good) {
        EXPECT_EQ(nlohmann::json::parse(c.text).get<Point>(), c.want) << c.text;
    }
    struct Bad {
        const char* text;
        const char* message;
    };
    // A number written as text is refused rather than converted, and so is a missing coordinate.
    const Bad bad[] = {
        {R"({"x": 1})", "struct Point"},
        {R"({"x": 1, "y": "2"})", "struct Point"},
        {"[1, 2, 3]", "struct Point with 2 elements"},
        {"[1]", "struct Point with 2 elements"},
        {"\"1,2\"", "struct Point"},
        {"null", "struct Point"},
    };
    for (const auto& c : bad) {
        try {
            (void)nlohmann::json::parse(c.text).get<Point>();
            // Reached only when parsing did not throw. An exception of another type isn't caught
            // here and fails the test too.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const nlohmann::json::type_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(nlohmann::json(Point{1, 2}).dump(), R"({"x":1.0,"y":2.0})");
}

// The 32 bits act as a fraction of the range: 0 gives the lower bound and 0x80000000 gives half,
// so 0 to 2 yields 1. An empty range returns its only value, even for the largest draw.
TEST(Random, UniformDrawStaysInsideTheHalfOpenRange) {
    EXPECT_EQ(uniform_from_bits(10, 11, 0), 10.0f);
    // The largest draw rounds to 11 in floats; it must stay below.
    EXPECT_LT(uniform_from_bits(10, 11, 0xffffffffu), 11.0f);
    EXPECT_LT(uniform_from_bits(-250, 0, 0xffffffffu), 0.0f);
    EXPECT_GE(uniform_from_bits(-250, 0, 0xffffffffu), -250.0f);
    EXPECT_FLOAT_EQ(uniform_from_bits(0, 2, 0x80000000u), 1.0f);
    EXPECT_EQ(uniform_from_bits(5, 5, 0xffffffffu), 5.0f);
}

TEST(Rect, RandomPointLiesInside) {
    const Rect rect{10, 20, 1, 1};
    for (int i = 0; i < 20000; ++i) {
        const Point p = rect.get_random_point();
        ASSERT_TRUE(p.x >= 10 && p.x < 11 && p.y >= 20 && p.y < 21) << to_string(p);
    }
    EXPECT_EQ((Rect{5, 6, 0, 0}.get_random_point()), (Point{5, 6}));
}

TEST(Rect, RandomOutsideLiesInOneOfTheFourBands) {
    const Rect rect{0, 0, 100, 50};
    struct Band {
        float x0, x1, y0, y1;
    };
    // Each band reaches 250 beyond the rectangle. Left and right take the corners, so the bands
    // don't overlap and a point matches one at most.
    const Band bands[] = {
        {-250, 0, -250, 300},   // left
        {100, 350, -250, 300},  // right
        {0, 100, -250, 0},      // top
        {0, 100, 50, 300},      // bottom
    };
    int seen[4] = {};
    for (int i = 0; i < 20000; ++i) {
        const Point p = rect.random_outside();
        int matched = -1;
        for (int b = 0; b < 4; ++b) {
            if (p.x >= bands[b].x0 && p.x < bands[b].x1 && p.y >= bands[b].y0 && p.y < bands[b].y1) {
                matched = b;
            }
        }
        ASSERT_GE(matched, 0) << to_string(p);
        ASSERT_FALSE(p.x >= 0 && p.x < 100 && p.y >= 0 && p.y < 50) << to_string(p);
        ++seen[matched];
    }
    for (int b = 0; b < 4; ++b) {
        // An equal choice gives each band about 5000 of the 20000 points. Choosing by area would
        // give the top only 25000 / 325000 of them, about 1540, and fail here.
        EXPECT_GT(seen[b], 4000) << "band " << b;
    }
}

TEST(Saturate, FloatsClampToTheTargetRangeAndNanIsZero) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int imax = std::numeric_limits<int>::max();
    constexpr int imin = std::numeric_limits<int>::min();
    struct Case {
        float value;
        int want;
    };
    // Fractions are cut towards zero. 2147483520 is the largest float below 2^31 and must pass
    // unchanged; the next float up is already out of range for int.
    const Case ints[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.0f, 0},
        {1e20f, imax},
        {-1e20f, imin},
        {inf, imax},
        {-inf, imin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {2147483520.0f, 2147483520},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(saturate_cast<int>(c.value), c.want) << c.value;
    }
    EXPECT_EQ(saturate_cast<unsigned char>(300.0f), 255);
    EXPECT_EQ(saturate_cast<unsigned char>(-5.0f), 0);
    EXPECT_EQ(saturate_cast<unsigned char>(127.9), 127);
    EXPECT_EQ(saturate_cast<long long>(1e30), std::numeric_limits<long long>::max());
    EXPECT_EQ(saturate_cast<int>(1LL << 40), imax);
    EXPECT_EQ(saturate_cast<int>(-(1LL << 40)), imin);
    // A plain conversion would wrap -1 to the largest unsigned value; here it stops at 0.
    EXPECT_EQ(saturate_cast<unsigned>(-1), 0u);
}

}  // namespace
}  // namespace quillfen
