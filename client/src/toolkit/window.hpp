// window: the animated windows of the GUI. AnimatedWindow is the record kept in
// RlBackend::windows under its id; window_frame gives where its parts lie. Creating,
// drawing (frame, title tab with dragging, minimise and close buttons, the clipped body)
// and closing are RlBackend members (window.cpp).
#pragma once

#include <cstdint>   // flags, frame stamps
#include <optional>  // titles, buttons
#include <string>    // titles

#include "toolkit/animation.hpp"  // the opening animation
#include "toolkit/point.hpp"      // drag offsets
#include "toolkit/rect.hpp"       // body rectangles

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Flags of gui_create_window.
inline constexpr std::uint16_t kWindowModal = 0x0100;
inline constexpr std::uint16_t kWindowMinimized = 0x0001;

// Height of the title tab above the body, side of the tab's buttons, corner cells.
inline constexpr float kWindowTabHeight = 40.0f;
inline constexpr float kWindowButtonSize = 32.0f;
inline constexpr float kWindowCell = 16.0f;
// Typeface of window titles.
inline constexpr const char* kWindowTitleFont = "play-bold-34";

struct AnimatedWindow {
    std::optional<std::string> title;
    Animation animation;  // the opening animation; Static once finished
    Rect rect;            // position (animated) and size of the body
    Point drag_offset;    // mouse relative to the tab's top-left while dragging
    float scale = 1.0f;   // the drawn window is rect scaled about its centre
    bool open = true;
    bool closable = false;
    bool minimizable = false;
    bool minimized = false;
    bool has_tab = false;
    bool dragging = false;
    bool modal = false;
    // The GUI frame it was last drawn in (or created in): a modal window counts towards
    // gui_layer only while it is drawn every frame.
    std::uint64_t shown_frame = 0;
    // The GUI frame it was last drawn in; 0 before its first draw.
    std::uint64_t drawn_frame = 0;

    // True when the title tab is shown.
    bool shows_tab() const { return title.has_value() || has_tab; }
};

// Where the parts of a window lie this frame.
struct WindowFrame {
    Rect drawn;                    // rect scaled about its centre
    float tab_width = 0.0f;        // the drawn width, or the minimised tab's width
    std::optional<Rect> tab;       // the tab above the body
    std::optional<Rect> minimize;  // the minimise / restore button
    std::optional<Rect> close;     // the close button
};

// What gui_render_window reports.
struct WindowDraw {
    Rect rect;            // the drawn rectangle the body got
    bool closed = false;  // the window was closed during the call
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The window's rectangle scaled about its centre.
Rect window_drawn_rect(Rect rect, float scale);

// The parts of the window; title_width is the title's width in kWindowTitleFont (unused
// without a title).
WindowFrame window_frame(const AnimatedWindow& window, float title_width);

// The tab's width for a window minimised or not.
float window_tab_width(const AnimatedWindow& window, bool minimized, float drawn_width, float title_width);

}  // namespace quillfen
