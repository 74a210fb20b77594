/*
 * Checks how a clip rectangle becomes a scissor box and how the backend's stack of clips decides
 * which one is in force. The box conversion is pure arithmetic and runs without a window. The
 * stack test pushes and pops across several drawn frames and counts the lit pixels, so its blocks
 * depend on the stack left by the block before and must stay in order.
 */
#include "toolkit/clip_stack.hpp"

#include <limits>

#include <gtest/gtest.h>

#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::kHeight;
using test::kWidth;
using test::WindowTest;

TEST(ScissorBox, FlipsYAndTruncatesAndSaturates) {
    constexpr int imax = std::numeric_limits<int>::max();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Rect rect;
        int render_height;
        ScissorBox want;
    };
    // The box counts y from the bottom: 600 - (20 + 50) = 530. The bottom edge is truncated as a
    // sum, so 20.9 + 50.9 = 71.8 becomes 71 and y is 529, where truncating each part would give
    // 530. NaN counts as 0, and a negative size becomes 0 while still moving y to 610.
    const Case cases[] = {
        {{10, 20, 100, 50}, 600, {10, 530, 100, 50}},
        {{10.9f, 20.9f, 100.9f, 50.9f}, 600, {10, 529, 100, 50}},
        {{-5.5f, -10, 20, 20}, 600, {-5, 590, 20, 20}},
        {{0, 0, 1e30f, 1e30f}, 600, {0, std::numeric_limits<int>::min(), imax, imax}},
        {{nan, nan, nan, nan}, 600, {0, 600, 0, 0}},
        {{0, 0, -10, -10}, 600, {0, 610, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scissor_box(c.rect, c.render_height), c.want) << c.rect.x << "," << c.rect.y;
    }
}

// A full-screen rectangle after each step shows which clip is applied.
TEST_F(WindowTest, NestedClipsApplyOnlyTheInnermostAndUnwind) {
    const Rect outer{0, 0, 400, 300};
    const Rect inner{500, 400, 100, 100};  // outside the outer one: nested clips do not intersect
    const auto fill = [] { DrawRectangle(0, 0, kWidth, kHeight, WHITE); };

    // Both clips stay pushed when this frame ends; the blocks below pop them.
    auto pixels = draw([&] {
        backend().begin_scissor_mode(outer);
        backend().begin_scissor_mode(inner);
        fill();
    });
    EXPECT_EQ(pixels.ink(), 100 * 100);
    EXPECT_EQ(pixels.ink_in(500, 400, 600, 500), 100 * 100);

    pixels = draw([&] {
        backend().end_scissor_mode();
        fill();
    });
    EXPECT_EQ(pixels.ink(), 400 * 300) << "the outer clip is applied again";
    EXPECT_EQ(pixels.ink_in(0, 0, 400, 300), 400 * 300);
    ASSERT_EQ(backend().scissor_stack.size(), 1u);

    pixels = draw([&] {
        backend().end_scissor_mode();
        fill();
    });
    EXPECT_EQ(pixels.ink(), kWidth * kHeight) << "the last pop disables clipping";

    pixels = draw([&] {
        backend().end_scissor_mode();  // pop on an empty stack: only disables again
        fill();
    });
    EXPECT_EQ(pixels.ink(), kWidth * kHeight);
    EXPECT_TRUE(backend().scissor_stack.empty());
    EXPECT_EQ(backend().current_clip(), nullptr);
}

}  // namespace
}  // namespace quillfen
