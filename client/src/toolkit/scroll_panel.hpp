// scroll_panel: the library-level scroll panel under RlBackend::gui_render_scroll_panel:
// a plain frame with a vertical and a horizontal scroll bar (12 pixels, shown only when
// the content does not fit), draggable thumbs, scroll offsets <= 0 kept within the
// content, and the view rectangle (the bounds less the bars). The mouse wheel is the
// caller's (it steps the offset before the call). No border is drawn (border width 0).
#pragma once

#include "toolkit/point.hpp"  // scroll offsets
#include "toolkit/rect.hpp"   // bounds, content, view

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Width of a scroll bar.
inline constexpr float kScrollBarWidth = 12.0f;
// Shortest thumb, so a long content still leaves something to grab.
inline constexpr float kMinThumbLength = 16.0f;

// Where the parts of a panel lie for given bounds and content (only sizes of content count).
struct ScrollPanelLayout {
    bool horizontal = false;  // a horizontal bar is shown
    bool vertical = false;    // a vertical bar is shown
    Rect view;                // bounds less the bars, cut to the content size
    Rect horizontal_bar;
    Rect vertical_bar;
    Point max_offset;  // the largest -scroll on each axis (0 without a bar)
};

// The thumb being dragged, if any: a drag outlives the frame it started in.
struct ScrollThumbDrag {
    bool active = false;
    bool vertical = false;
    Rect bar;  // the bar it belongs to, to tell panels apart
};

// What the panel did this frame.
enum class ScrollPanelResult : int { Idle = 0, Hovered = 1, Dragging = 2 };

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The layout of a panel: bars where the content is wider or taller than the room left.
ScrollPanelLayout scroll_panel_layout(Rect bounds, Rect content);

// The offset clamped to [-max_offset, 0] on each axis.
Point clamp_scroll(const ScrollPanelLayout& layout, Point scroll);

// The thumb of a bar for a content extent, view extent and offset.
Rect scroll_thumb(Rect bar, bool vertical, float content_extent, float view_extent, float offset);

// Updates scroll from a thumb drag, clamps it, writes view and draws the panel (the
// background, the bars and their thumbs; the caller draws the content).
ScrollPanelResult scroll_panel(Rect bounds, Rect content, Point& scroll, Rect& view, ScrollThumbDrag& drag);

}  // namespace quillfen
