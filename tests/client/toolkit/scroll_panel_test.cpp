/*
 * Checks the geometry of a scroll panel as plain arithmetic, with no window open.
 * scroll_panel_layout turns bounds and content into a view, the bars and the largest offset;
 * clamp_scroll then limits an offset by that layout, and scroll_thumb places the thumb within a
 * bar. Offsets run from 0 down to minus max_offset, although max_offset itself is positive.
 */
#include "toolkit/scroll_panel.hpp"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

TEST(ScrollPanelLayout, ShowsBarsOnlyWhereTheContentDoesNotFit) {
    const Rect bounds{10, 20, 200, 100};
    const struct {
        const char* name;
        Rect content;
        bool horizontal, vertical;
        Rect view;
        Point max_offset;
    } cases[] = {
        {"fits", {0, 0, 150, 80}, false, false, {10, 20, 150, 80}, {0, 0}},
        {"exactly fits", {0, 0, 200, 100}, false, false, {10, 20, 200, 100}, {0, 0}},
        {"taller", {0, 0, 150, 400}, false, true, {10, 20, 150, 100}, {0, 300}},
        {"wider", {0, 0, 500, 50}, true, false, {10, 20, 200, 50}, {300, 0}},
        // The vertical bar takes 12 pixels, so a 195-pixel content needs the other bar too.
        {"knock-on", {0, 0, 195, 400}, true, true, {10, 20, 188, 88}, {7, 312}},
    };
    for (const auto& c : cases) {
        const ScrollPanelLayout layout = scroll_panel_layout(bounds, Rect{c.content});
        EXPECT_EQ(layout.horizontal, c.horizontal) << c.name;
        EXPECT_EQ(layout.vertical, c.vertical) << c.name;
        EXPECT_EQ(layout.view, c.view) << c.name;
        EXPECT_EQ(layout.max_offset, c.max_offset) << c.name;
    }
    // Each bar stops where the other begins: 10 + 200 - 12 = 198 and 20 + 100 - 12 = 108, leaving
    // a 12 by 12 corner that belongs to neither.
    const ScrollPanelLayout both = scroll_panel_layout(bounds, Rect{0, 0, 195, 400});
    EXPECT_EQ(both.vertical_bar, (Rect{198, 20, 12, 88}));
    EXPECT_EQ(both.horizontal_bar, (Rect{10, 108, 188, 12}));
}

TEST(ScrollPanelLayout, ClampsOffsetsToTheContent) {
    // max_offset is (0, 300) here, so x is forced to 0 and y stays within -300 to 0, even for
    // minus infinity.
    const ScrollPanelLayout layout = scroll_panel_layout(Rect{0, 0, 200, 100}, Rect{0, 0, 150, 400});
    const struct {
        Point in, out;
    } cases[] = {
        {{0, 0}, {0, 0}},       {{0, 80}, {0, 0}},      {{0, -80}, {0, -80}},
        {{0, -999}, {0, -300}}, {{-50, -10}, {0, -10}}, {{0, -1.0f / 0.0f}, {0, -300}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clamp_scroll(layout, c.in), c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(ScrollThumb, SizesByTheViewAndSlidesWithTheOffset) {
    const Rect bar{100, 0, 12, 200};
    // The length is 200 * 100 / 400 = 50, which leaves 150 to travel; offset -150 is half of the
    // 300 range, hence 75.
    EXPECT_EQ(scroll_thumb(bar, true, 400, 100, 0), (Rect{100, 0, 12, 50}));
    EXPECT_EQ(scroll_thumb(bar, true, 400, 100, -300), (Rect{100, 150, 12, 50}));
    EXPECT_EQ(scroll_thumb(bar, true, 400, 100, -150), (Rect{100, 75, 12, 50}));
    // A very long content keeps a thumb that can be grabbed.
    EXPECT_EQ(scroll_thumb(bar, true, 100000, 100, 0).height, kMinThumbLength);
}

}  // namespace
}  // namespace quillfen
