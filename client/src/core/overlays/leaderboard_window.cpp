/*
 * Draws the leader rows in a scrolling modal window whose life follows the list: rows open it, and
 * closing it clears them. The caller's vector is read while drawing and changed only after the
 * window has been drawn.
 */
#include "core/overlays/leaderboard_window.hpp"

#include <algorithm>  // max
#include <string>     // texts

#include "core/overlays/scene_windows.hpp"
#include "toolkit/color.hpp"    // ink
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

constexpr float kRowHeight = 50.0f;
constexpr float kInset = 16.0f;

std::vector<GuiEntity> leader_row(std::uint32_t layer, const LeaderRow& row) {
    const auto& [place, name, value] = row;
    return {
        RlBackend::gui_text_bold(layer, 50, std::to_string(place + 1), palette::kInk, 70.0f),
        GuiEntity{GuiEntity::Spacer{24.0f}},
        GuiEntity{GuiEntity::Texture{"medal", Point{32.0f, 32.0f}, {}}},
        RlBackend::gui_text(layer, 30, std::to_string(value), palette::kInk, 100.0f),
        GuiEntity{GuiEntity::Spacer{24.0f}},
        RlBackend::gui_text(layer, 30, name, palette::kInk, 0.0f),
    };
}

}  // namespace

void render_leaderboard_window(RlBackend& backend, std::vector<LeaderRow>& leaders) {
    if (leaders.empty())
        return;
    const std::string id{kLeadersWindow};
    const Point screen = backend.screen_size;
    // Runs each frame, so the window is created only when it is not open yet. It is centred on the
    // screen size of that moment: 1336 by 900 puts its corner at 368, 50.
    if (!backend.gui_has_window(id))
        backend.gui_create_window(id, Animation::default_bubble(),
                                  Rect{screen.x / 2.0f - 300.0f, screen.y / 2.0f - 400.0f, 600.0f, 800.0f},
                                  true, false, true, backend.trans("main_menu.leaders.title"), kWindowModal);
    const WindowDraw drawn = backend.gui_render_window(id, [&](Rect window) {
        const Rect body{window.x + kInset, window.y + kInset, window.width - 2 * kInset,
                        window.height - 2 * kInset};
        const float rows = static_cast<float>(leaders.size());
        // The content is at least as high as the window: at 800, up to 16 rows give 800 and 20
        // rows give 1000. The width leaves 12 off the body's right side.
        const Rect content{0.0f, 0.0f, body.width - 12.0f, std::max(kRowHeight * rows, window.height)};
        const auto [scroll, view, result] =
            backend.gui_render_scroll_panel("app_leaders_panel", {}, body, content);
        // Rows are drawn at their scrolled places even when these lie outside the panel; the
        // scissor cuts them off and also confines ClearBackground to the view.
        backend.begin_scissor_mode(view);
        ClearBackground(palette::kPanel);
        for (std::size_t i = 0; i < leaders.size(); ++i) {
            const float x = window.x + kInset + scroll.x;
            // Row i sits i * 50 below the scrolled top, so row 3 starts 150 down.
            const float y = window.y + kInset + scroll.y + kRowHeight * static_cast<float>(i);
            backend.gui_render_entities(leader_row(backend.gui_layer, leaders[i]), false, x, y, kRowHeight);
            DrawLineEx(Vector2{x, y}, Vector2{x + window.width, y}, 1.0f, palette::kBackdrop);
        }
        backend.end_scissor_mode();
    });
    // Both steps belong together: with rows left in the list, the next call would open the window
    // again.
    if (drawn.closed) {
        backend.gui_close_window(id);
        leaders.clear();
    }
}

}  // namespace quillfen
