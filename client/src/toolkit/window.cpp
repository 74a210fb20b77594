// Windows: geometry, and RlBackend's window operations.
#include "toolkit/window.hpp"
#include "toolkit/palette.hpp"  // colours by role

#include <utility>  // move

#include "lib/expect.hpp"          // broken calls
#include "toolkit/color.hpp"       // ink
#include "toolkit/rl_backend.hpp"  // the operations defined here

namespace quillfen {

namespace {

// Thickness of one border band; the outline and panel bands side by side fill the same 16-pixel
// rim as the corner cells.
constexpr float kStrip = 8.0f;
constexpr float kMinimizedUntitled = 100.0f;

Rectangle rl_rect(float x, float y, float w, float h) {
    return Rectangle{x, y, w, h};
}

// Draws one 16 x 16 cell of the "gui" sheet.
void draw_cell(Texture2D sheet, float cell_x, float x, float y, float size) {
    // The zero origin makes x and y the top-left corner. The window buttons pass a size of 32, so
    // their cells are drawn at twice their size.
    DrawTexturePro(sheet, rl_rect(cell_x, 0.0f, kWindowCell, kWindowCell), rl_rect(x, y, size, size),
                   Vector2{}, 0.0f, palette::kWhite);
}

}  // namespace

Rect window_drawn_rect(Rect rect, float scale) {
    const float w = rect.width * scale;
    const float h = rect.height * scale;
    return Rect{rect.x + rect.width / 2.0f - w / 2.0f, rect.y + rect.height / 2.0f - h / 2.0f, w, h};
}

// The title matters only when minimised: one 120 wide gives a tab of 152, which leaves 16 on each
// side of the centred text.
float window_tab_width(const AnimatedWindow& window, bool minimized, float drawn_width, float title_width) {
    if (!minimized) {
        return drawn_width;
    }
    return window.title ? title_width + 32.0f : kMinimizedUntitled;
}

WindowFrame window_frame(const AnimatedWindow& window, float title_width) {
    WindowFrame frame;
    frame.drawn = window_drawn_rect(window.rect, window.scale);
    const Rect& d = frame.drawn;
    const bool tab = window.shows_tab();
    frame.tab_width = tab ? window_tab_width(window, window.minimized, d.width, title_width) : d.width;
    const float u = frame.tab_width;
    if (tab) {
        frame.tab = Rect{d.x, d.y - kWindowTabHeight, u, kWindowTabHeight};
    }
    // With a tab the buttons stand on top of it, so their top is 40 + 32 = 72 above the body.
    const float top = tab ? d.y - 72.0f : d.y - kWindowButtonSize;
    // Buttons are placed from the right edge leftwards. With d.x 100 and u 200, minimise gets x
    // 268 and close 236; without a minimise button close gets 268.
    float right = d.x + u - kWindowButtonSize;
    if (window.minimizable) {
        frame.minimize = Rect{right, top, kWindowButtonSize, kWindowButtonSize};
        right -= kWindowButtonSize;
    }
    if (window.closable) {
        frame.close = Rect{right, top, kWindowButtonSize, kWindowButtonSize};
    }
    return frame;
}

void RlBackend::gui_create_window(const std::string& id, Animation animation, Rect rect, bool closable,
                                  bool minimizable, bool has_tab, std::optional<std::string> title,
                                  std::uint16_t flags) {
    if (windows.contains(id)) {
        return;
    }
    float scale = 1.0f;
    // Must be read before the animation is moved into the record. A bubble starts at its first
    // key's size, other animations at full size.
    if (const auto* bubble = std::get_if<animation::Bubble>(&animation)) {
        QUILLFEN_EXPECT(!bubble->keys.empty(), "window {} opens with a bubble animation without keys", id);
        scale = bubble->keys.front().from;
    }
    AnimatedWindow window;
    window.title = std::move(title);
    window.animation = std::move(animation);
    window.rect = rect;
    window.scale = scale;
    window.closable = closable;
    window.minimizable = minimizable;
    window.minimized = (flags & kWindowMinimized) != 0;
    window.has_tab = has_tab;
    window.modal = (flags & kWindowModal) != 0;
    // Counts as shown before its first draw, so drawing it in this frame or the next does not
    // raise gui_layer again on top of the increment below.
    window.shown_frame = gui_frame;
    windows.emplace(id, std::move(window));
    if ((flags & kWindowModal) != 0) {
        ++gui_layer;
    }
}

bool RlBackend::gui_has_window(const std::string& id) const {
    return windows.contains(id);
}

void RlBackend::gui_close_window(const std::string& id) {
    const auto found = windows.find(id);
    if (found == windows.end()) {
        return;
    }
    const AnimatedWindow& window = found->second;
    // Both answers are taken before the erase, which ends the reference's life. The second one
    // keeps gui_drawn_modals, from which later modals take their depth, in step.
    const bool shown = window.modal && gui_window_shown(window);
    const bool drawn_now = window.modal && window.drawn_frame == gui_frame;
    windows.erase(found);
    if (shown && gui_layer > 0) {
        --gui_layer;
    }
    if (drawn_now && gui_drawn_modals > 0) {
        --gui_drawn_modals;
    }
}

bool RlBackend::gui_window_shown(const AnimatedWindow& window) const {
    // A stamp from frame 9 still counts in 10 but not in 11, which covers the part of a frame
    // before the window's turn to be drawn.
    return window.open && window.shown_frame + 1 >= gui_frame;
}

std::uint32_t RlBackend::gui_modal_count() const {
    std::uint32_t count = 0;
    for (const auto& [id, window] : windows) {
        count += window.modal && gui_window_shown(window) ? 1 : 0;
    }
    return count;
}

void RlBackend::gui_begin_frame() {
    // The counter moves first because the modal count and both expiry tests below compare stamps
    // with the new frame. gui_layer is counted afresh, so modals that went undrawn drop out
    // without being closed.
    ++gui_frame;
    gui_drawn_modals = 0;
    gui_layer = gui_modal_count();
    // Only what the last frame drew is kept: ids of elements that are gone do not pile up,
    // and an input no longer drawn (its screen or window left) gives the keyboard back.
    std::erase_if(entity_layers, [&](const auto& entry) { return entry.second.frame + 1 < gui_frame; });
    for (auto& [id, input] : text_inputs) {
        if (input.drawn_frame + 1 < gui_frame)
            input.focused = false;
    }
}

bool RlBackend::gui_text_input_focused() const {
    for (const auto& [id, input] : text_inputs) {
        if (input.focused)
            return true;
    }
    return false;
}

// Runs one frame of the window: animation, geometry, border, tab, buttons and last the body. The
// geometry is computed once, so a drag or minimise made here moves the parts only from the next
// call on. An unknown id reports closed.
WindowDraw RlBackend::gui_render_window(const std::string& id, const std::function<void(Rect)>& body) {
    const auto found = windows.find(id);
    if (found == windows.end()) {
        return WindowDraw{Rect{}, true};
    }
    AnimatedWindow& window = found->second;
    const float dt = GetFrameTime();
    const Vector2 mouse = GetMousePosition();

    Point pos{window.rect.x, window.rect.y};
    float rotation = 0.0f;
    window.animation.tick(pos, rotation, window.scale, dt);
    window.rect.x = pos.x;
    window.rect.y = pos.y;
    if (window.animation.is_finished()) {
        window.animation = Animation{};
    }
    if (!window.open) {
        return WindowDraw{window_drawn_rect(window.rect, window.scale), false};
    }
    // Drawn again after frames without: it holds the GUI layered again from now on.
    if (window.modal && !gui_window_shown(window)) {
        // The count made in gui_begin_frame left this window out. The test has to come before the
        // stamps below, which make the window count as shown.
        ++gui_layer;
    }
    window.shown_frame = gui_frame;
    window.drawn_frame = gui_frame;
    // Depth follows drawing order: above every modal window drawn before it this frame.
    const std::uint32_t depth = window.modal ? ++gui_drawn_modals : 0;

    const float title_width = window.title ? get_text_size(*window.title, kWindowTitleFont).x : 0.0f;
    const WindowFrame frame = window_frame(window, title_width);
    const Rect& d = frame.drawn;
    const float x = d.x;
    const float y = d.y;
    const float w = d.width;
    const float h = d.height;
    if (d.contains(mouse.x, mouse.y)) {
        mouse_over_gui = true;
    }
    const auto sheet = static_textures.find("gui");
    QUILLFEN_EXPECT(sheet != static_textures.end(), "the built-in \"gui\" image is loaded");
    const Texture2D gui = sheet->second;
    const bool tab = frame.tab.has_value();

    if (!window.minimized) {
        DrawRectangleGradientEx(rl_rect(x + 16.0f, y + 16.0f, w - 32.0f, h - 32.0f), palette::kWindowTopLeft,
                                palette::kWindowBottomLeft, palette::kWindowBottomRight,
                                palette::kWindowTopRight);
        if (!tab) {
            DrawRectangleRec(rl_rect(x + 16.0f, y, w - 32.0f, kStrip), palette::kOutline);
            DrawRectangleRec(rl_rect(x + 16.0f, y + kStrip, w - 32.0f, kStrip), palette::kPanel);
        }
        // Outline outside, panel inside: with x 100 and w 200 the left bands start at 100 and 108,
        // the right ones at 292 and 284.
        DrawRectangleRec(rl_rect(x, y + 16.0f, kStrip, h - 32.0f), palette::kOutline);
        DrawRectangleRec(rl_rect(x + kStrip, y + 16.0f, kStrip, h - 32.0f), palette::kPanel);
        DrawRectangleRec(rl_rect(x + w - kStrip, y + 16.0f, kStrip, h - 32.0f), palette::kOutline);
        DrawRectangleRec(rl_rect(x + w - 16.0f, y + 16.0f, kStrip, h - 32.0f), palette::kPanel);
        DrawRectangleRec(rl_rect(x + 16.0f, y + h - kStrip, w - 32.0f, kStrip), palette::kOutline);
        DrawRectangleRec(rl_rect(x + 16.0f, y + h - 16.0f, w - 32.0f, kStrip), palette::kPanel);
        draw_cell(gui, 32.0f, x, y + h - 16.0f, kWindowCell);
        draw_cell(gui, 48.0f, x + w - 16.0f, y + h - 16.0f, kWindowCell);
        if (!tab) {
            draw_cell(gui, 0.0f, x, y, kWindowCell);
            draw_cell(gui, 16.0f, x + w - 16.0f, y, kWindowCell);
        }
    }

    const float u = frame.tab_width;
    if (tab) {
        // Takes the place of the top border skipped above, and is drawn for a minimised window
        // too.
        DrawRectangleRec(rl_rect(x, y, u, 16.0f), palette::kGold);
        DrawRectangleRec(rl_rect(x, y - kWindowTabHeight, u, kWindowTabHeight), palette::kPanel);
        if (window.dragging) {
            // The offset is measured from the tab's corner but rect starts at the body, hence the
            // added tab height. At scale 1 with the body at (100, 100), a grab at (130, 70) stores
            // (30, 10); moving to (150, 90) puts the body at (120, 120).
            window.rect.x = mouse.x - window.drag_offset.x;
            window.rect.y = mouse.y - window.drag_offset.y + kWindowTabHeight;
        }
        // Checked wherever the mouse is, so a drag also ends outside the tab, after the move above
        // has used the release position.
        if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) {
            window.dragging = false;
            window.drag_offset = Point{};
        }
        if (frame.tab->contains(mouse.x, mouse.y)) {
            mouse_over_gui = true;
            if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
                window.dragging = true;
                window.drag_offset = Point{mouse.x - x, mouse.y - (y - kWindowTabHeight)};
            }
        }
        if (window.title) {
            const Vector2 size = get_text_size(*window.title, kWindowTitleFont);
            render_text(kWindowTitleFont, *window.title, palette::kInk, x + u / 2.0f - size.x / 2.0f,
                        y - kWindowTabHeight + 20.0f - size.y / 2.0f);
        }
    }

    // Draws the button and reports a press in one call. The shader ends right after the cell,
    // which keeps the highlight off later drawing.
    const auto button = [&](const Rect& r, float cell) {
        const bool over = r.contains(mouse.x, mouse.y);
        if (over) {
            mouse_over_gui = true;
            use_shader("select");
        }
        draw_cell(gui, cell, r.x, r.y, kWindowButtonSize);
        if (over) {
            EndShaderMode();
        }
        return over && IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    };
    if (frame.minimize && button(*frame.minimize, window.minimized ? 96.0f : 80.0f)) {
        const bool minimizing = !window.minimized;
        const float new_width = window_tab_width(window, minimizing, w, title_width);
        // Keeps the tab's right edge, and so the buttons, in place: at scale 1, shrinking from 300
        // to 152 adds 148 to x, and restoring takes it off again.
        window.rect.x += u - new_width;
        window.minimized = minimizing;
    }
    bool close_pressed = false;
    if (frame.close && button(*frame.close, 64.0f)) {
        // Only marked here: the record is still read below and the body may still run this frame,
        // so the erase waits until the end.
        window.open = false;
        close_pressed = true;
    }
    // Copied after the buttons, so a minimise click already skips the body, and before the body,
    // which may erase the record.
    const bool minimized = window.minimized;
    const bool closable = window.closable;

    if (!minimized) {
        const std::uint32_t outer_depth = gui_depth;
        // The body of a window that is not modal keeps the depth of its caller. The old value is
        // put back afterwards, so nested windows leave the outer one's depth intact.
        if (window.modal) {
            gui_depth = depth;
        }
        begin_scissor_mode(d);
        body(d);  // may close (and so erase) this window: window is not used after it
        end_scissor_mode();
        gui_depth = outer_depth;
    }

    // Looked up by id because the reference may be dead by now. Escape closes a closable window
    // even when minimised; if the body already closed it, the close below finds nothing and the
    // result still says closed.
    const bool still_there = windows.contains(id);
    if (close_pressed || (closable && IsKeyPressed(KEY_ESCAPE)) || !still_there) {
        gui_close_window(id);
        return WindowDraw{d, true};
    }
    return WindowDraw{d, false};
}

}  // namespace quillfen
