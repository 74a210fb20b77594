/*
 * Lays out, updates and draws a scroll panel in one call per frame. scroll_panel gets the bars
 * from scroll_panel_layout, turns a thumb drag into an offset, clamps it and only then draws the
 * thumbs from it. dragged_offset and scroll_thumb undo each other, so both need the same content
 * and view extents, or the thumb would drift from the mouse. Nothing is kept here between frames:
 * the offset and the drag belong to the caller, who passes them back in.
 */
#include "toolkit/scroll_panel.hpp"

#include <algorithm>  // clamp, min, max

#include <raylib.h>  // mouse state, rectangles

#include "toolkit/palette.hpp"  // colours by role

namespace quillfen {

namespace {

// The plain default look.

Rectangle to_rl(Rect r) {
    return Rectangle{r.x, r.y, r.width, r.height};
}

// The offset a drag sets: the thumb's centre follows the mouse along the bar.
float dragged_offset(Rect bar, bool vertical, float content_extent, float view_extent, float max_offset,
                     Vector2 mouse) {
    // Only the thumb's length is used, and that does not depend on the offset, so 0 will do.
    const Rect thumb = scroll_thumb(bar, vertical, content_extent, view_extent, 0.0f);
    const float length = vertical ? thumb.height : thumb.width;
    const float room = (vertical ? bar.height : bar.width) - length;
    // Nowhere to move or nothing to scroll; this also keeps the division below away from zero.
    if (room <= 0.0f || max_offset <= 0.0f) {
        return 0.0f;
    }
    const float along = vertical ? mouse.y - bar.y : mouse.x - bar.x;
    // Bar 88 long, thumb 38.72, room 49.28: a mouse 44 along gives (44 - 19.36) / 49.28 = 0.5, so
    // a max_offset of 112 yields -56. The clamp holds the ends when the mouse leaves the bar.
    const float t = std::clamp((along - length / 2.0f) / room, 0.0f, 1.0f);
    return -t * max_offset;
}

void draw_bar(Rect bar, Rect thumb, bool hovered, bool dragging) {
    DrawRectangleRec(to_rl(bar), palette::kScrollTrack);
    DrawRectangleRec(to_rl(thumb), dragging ? palette::kScrollThumbPressed
                                            : (hovered ? palette::kScrollThumbHover : palette::kScrollThumb));
}

}  // namespace

ScrollPanelLayout scroll_panel_layout(Rect bounds, Rect content) {
    ScrollPanelLayout layout;
    layout.horizontal = content.width > bounds.width;
    layout.vertical = content.height > bounds.height;
    // One bar takes room from the other axis and may make the second one necessary.
    if (!layout.horizontal) {
        // Bounds 100x100 with content 95x200: the vertical bar leaves 88, and 95 no longer fits,
        // so both bars show.
        layout.horizontal = layout.vertical && content.width > bounds.width - kScrollBarWidth;
    }
    // One pass is enough: if the check above has just added the horizontal bar, the vertical one
    // was already there.
    if (!layout.vertical) {
        layout.vertical = layout.horizontal && content.height > bounds.height - kScrollBarWidth;
    }
    const float h_bar = layout.horizontal ? kScrollBarWidth : 0.0f;
    const float v_bar = layout.vertical ? kScrollBarWidth : 0.0f;
    layout.view = Rect{bounds.x, bounds.y, bounds.width - v_bar, bounds.height - h_bar};
    layout.horizontal_bar = Rect{bounds.x, bounds.y + bounds.height - h_bar, bounds.width - v_bar, h_bar};
    layout.vertical_bar = Rect{bounds.x + bounds.width - v_bar, bounds.y, v_bar, bounds.height - h_bar};
    // Must be taken before the view is cut below, since scroll_panel recovers the uncut extent
    // from it. In the 95x200 example the offsets are 7 and 112.
    layout.max_offset.x = layout.horizontal ? std::max(0.0f, content.width - layout.view.width) : 0.0f;
    layout.max_offset.y = layout.vertical ? std::max(0.0f, content.height - layout.view.height) : 0.0f;
    // Content smaller than the bounds shrinks the view to fit it; bounds narrower than a bar give
    // 0 instead of a negative size.
    layout.view.width = std::max(0.0f, std::min(layout.view.width, content.width));
    layout.view.height = std::max(0.0f, std::min(layout.view.height, content.height));
    return layout;
}

Point clamp_scroll(const ScrollPanelLayout& layout, Point scroll) {
    // NaN offsets (a broken caller) fall back to the top-left.
    const auto clamp_axis = [](float value, float max_offset) {
        // std::clamp would hand a NaN straight back, hence the self-comparison. An axis without a
        // bar has max_offset 0, which forces its scroll to 0.
        return value == value ? std::clamp(value, -max_offset, 0.0f) : 0.0f;
    };
    return Point{clamp_axis(scroll.x, layout.max_offset.x), clamp_axis(scroll.y, layout.max_offset.y)};
}

Rect scroll_thumb(Rect bar, bool vertical, float content_extent, float view_extent, float offset) {
    const float bar_length = vertical ? bar.height : bar.width;
    float length = bar_length;
    if (content_extent > 0.0f && view_extent < content_extent) {
        // The thumb takes the share of the bar that the view takes of the content: 88 * 88 / 200 =
        // 38.72. The inner min keeps the lower limit from passing the upper one on bars shorter
        // than kMinThumbLength.
        length = std::clamp(bar_length * view_extent / content_extent, std::min(kMinThumbLength, bar_length),
                            bar_length);
    }
    const float max_offset = content_extent - view_extent;
    // Offsets are zero or negative, so the sign is turned: -56 of 112 gives 0.5, and the thumb
    // starts at (88 - 38.72) * 0.5 = 24.64.
    const float t = max_offset > 0.0f ? std::clamp(-offset / max_offset, 0.0f, 1.0f) : 0.0f;
    const float start = (bar_length - length) * t;
    return vertical ? Rect{bar.x, bar.y + start, bar.width, length}
                    : Rect{bar.x + start, bar.y, length, bar.height};
}

ScrollPanelResult scroll_panel(Rect bounds, Rect content, Point& scroll, Rect& view, ScrollThumbDrag& drag) {
    const ScrollPanelLayout layout = scroll_panel_layout(bounds, content);
    const Vector2 mouse = GetMousePosition();
    const float room_x = content.width - layout.max_offset.x;  // view extent before the cut
    const float room_y = content.height - layout.max_offset.y;
    const float view_w = layout.horizontal ? room_x : layout.view.width;
    const float view_h = layout.vertical ? room_y : layout.view.height;

    // Only a press starts a drag, so moving onto a bar with the button already held does nothing.
    // A press beside the thumb counts too and makes the thumb jump to the mouse.
    if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        if (layout.vertical && layout.vertical_bar.contains(mouse.x, mouse.y)) {
            drag = ScrollThumbDrag{true, true, layout.vertical_bar};
        } else if (layout.horizontal && layout.horizontal_bar.contains(mouse.x, mouse.y)) {
            drag = ScrollThumbDrag{true, false, layout.horizontal_bar};
        }
    }
    // The drag state may belong to another panel, so it counts here only if its stored bar equals
    // the current one exactly.
    const bool ours =
        drag.active && ((drag.vertical && layout.vertical && drag.bar == layout.vertical_bar) ||
                        (!drag.vertical && layout.horizontal && drag.bar == layout.horizontal_bar));
    if (ours) {
        if (drag.vertical) {
            scroll.y =
                dragged_offset(layout.vertical_bar, true, content.height, view_h, layout.max_offset.y, mouse);
        } else {
            scroll.x = dragged_offset(layout.horizontal_bar, false, content.width, view_w,
                                      layout.max_offset.x, mouse);
        }
        // Checked after the offset is set, so the frame of the release still applies the last
        // mouse position and reports Dragging.
        if (!IsMouseButtonDown(MOUSE_BUTTON_LEFT)) {
            drag = ScrollThumbDrag{};
        }
    }
    // Runs without a drag as well, which bounds offsets the caller stepped and those left over
    // after the content shrank.
    scroll = clamp_scroll(layout, scroll);
    view = layout.view;

    DrawRectangleRec(to_rl(bounds), palette::kScrollGround);
    if (layout.horizontal) {
        const Rect thumb = scroll_thumb(layout.horizontal_bar, false, content.width, view_w, scroll.x);
        draw_bar(layout.horizontal_bar, thumb, thumb.contains(mouse.x, mouse.y), ours && !drag.vertical);
    }
    if (layout.vertical) {
        const Rect thumb = scroll_thumb(layout.vertical_bar, true, content.height, view_h, scroll.y);
        draw_bar(layout.vertical_bar, thumb, thumb.contains(mouse.x, mouse.y), ours && drag.vertical);
    }
    // Each bar stops short of the other, leaving a square that neither paints.
    if (layout.horizontal && layout.vertical) {
        DrawRectangleRec(
            Rectangle{layout.vertical_bar.x, layout.horizontal_bar.y, kScrollBarWidth, kScrollBarWidth},
            palette::kScrollCorner);
    }
    // A drag wins over the hover test, so it is still reported when the mouse has left the bounds.
    if (ours) {
        return ScrollPanelResult::Dragging;
    }
    return bounds.contains(mouse.x, mouse.y) ? ScrollPanelResult::Hovered : ScrollPanelResult::Idle;
}

}  // namespace quillfen
