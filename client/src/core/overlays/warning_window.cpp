/*
 * Shows an error as a window sized to its translated text. Each call with an error translates and
 * measures the text, creates the window if it is absent, then draws it. The error is only read
 * here, so the caller has to clear it when the result is true.
 */
#include "core/overlays/warning_window.hpp"

#include <string>  // the text

#include "core/overlays/scene_windows.hpp"
#include "toolkit/color.hpp"    // ink
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

constexpr const char* kWarningFont = "play-40";

}  // namespace

bool render_warning_window(RlBackend& backend, const std::optional<std::string>& error, bool draw_backdrop) {
    if (!error)
        return false;
    const std::string text = backend.trans(*error);
    const Vector2 size = backend.get_text_size(text, kWarningFont);
    const std::string id{kWarningWindow};
    const Point screen = backend.screen_size;
    // The box is computed only on creation, with 32 pixels around the text: a 400 by 40 text on a
    // 1920 by 1080 screen gives 464 by 104 at 728, 488.
    if (!backend.gui_has_window(id))
        backend.gui_create_window(id, Animation::default_bubble(),
                                  Rect{(screen.x - size.x - 64.0f) / 2.0f, (screen.y - size.y - 64.0f) / 2.0f,
                                       size.x + 64.0f, size.y + 64.0f},
                                  true, false, false, std::nullopt, kWindowModal);
    if (draw_backdrop)
        DrawRectangleRec(Rectangle{0.0f, 0.0f, screen.x, screen.y}, palette::kVeil);
    // The body reaches its values through one reference, small enough for std::function
    // to keep without allocating.
    const struct {
        // Both references are borrowed, and text is a local, so the callback must not be kept
        // beyond this call.
        RlBackend& backend;
        const std::string& text;
        Vector2 size;
    } body{backend, text, size};
    const WindowDraw drawn = backend.gui_render_window(id, [&body](Rect window) {
        body.backend.render_text(kWarningFont, body.text, palette::kInk,
                                 window.x + window.width / 2.0f - body.size.x / 2.0f,
                                 window.y + window.height / 2.0f - body.size.y / 2.0f);
    });
    if (drawn.closed)
        backend.gui_close_window(id);
    return drawn.closed;
}

}  // namespace quillfen
