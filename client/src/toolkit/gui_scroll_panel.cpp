// RlBackend::gui_render_scroll_panel: the per-id state and wheel handling around the
// scroll panel of scroll_panel.hpp.
#include <algorithm>  // find

#include "lib/expect.hpp"          // self-nesting is a programming error
#include "toolkit/rl_backend.hpp"  // the operation defined here

namespace quillfen {

namespace {

// Scroll distance of one wheel notch.
constexpr float kWheelStep = 80.0f;

}  // namespace

std::tuple<Point, Rect, ScrollPanelResult> RlBackend::gui_render_scroll_panel(
    const std::string& id, const std::vector<std::string>& children, Rect bounds, Rect content) {
    // A panel listed as its own child would find the mouse over a child whenever it is over
    // itself, and would stop taking the wheel.
    QUILLFEN_EXPECT(std::find(children.begin(), children.end(), id) == children.end(),
                    "scroll panel {} names itself among its children", id);
    const Vector2 mouse = GetMousePosition();
    const float wheel = GetMouseWheelMove();

    const auto own = scroll_panels.find(id);
    const float own_scroll_y = own != scroll_panels.end() ? own->second.scroll.y : 0.0f;
    bool over_child = false;
    for (const std::string& child : children) {
        const auto found = scroll_panels.find(child);
        if (found == scroll_panels.end()) {
            continue;
        }
        Rect moved = found->second.bounds;
        // Child bounds are stored unscrolled, so they are shifted by this panel's offset from the
        // last frame: a child at y 100 under a scroll of -80 is tested at 20.
        moved.y += own_scroll_y;
        over_child = over_child || moved.contains(mouse.x, mouse.y);
    }

    // An existing entry is left as it is, so the stored bounds stay those of the first draw while
    // the drawing below uses the current arguments.
    auto [entry, created] = scroll_panels.try_emplace(id, ScrollPanelState{bounds, content, Rect{}, Point{}});
    ScrollPanelState& state = entry->second;
    Point scroll = state.scroll;
    if (bounds.contains(mouse.x, mouse.y) && !over_child) {
        scroll.y += wheel * kWheelStep;
    }
    Rect view{};
    const ScrollPanelResult result = scroll_panel(bounds, content, scroll, view, scroll_drag);
    // The panel was drawn with local copies. While the mouse is over a child these are dropped,
    // and the caller gets the stored offset and view back.
    if (!over_child) {
        state.scroll = scroll;
        state.view = view;
    }
    return {state.scroll, state.view, result};
}

}  // namespace quillfen
