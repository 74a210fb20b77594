/*
 * Holds the small pieces of drawing that both panels use, plus the shared memory of warnings
 * already written.
 */
#include "scenes/panels/panel_draw.hpp"

#include <algorithm>  // min

#include "core/app/app.hpp"        // the records' target
#include "core/app/warn_once.hpp"  // warned keys
#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // text

namespace quillfen {

void draw_panel_outline(Rect bounds) {
    // Roundness is relative to the shorter side, so dividing by that side keeps the corners
    // equally large on panels of any size: 0.01 at 400 pixels, 0.02 at 200.
    const float roundness = 4.0f / std::min(bounds.height, bounds.width);
    DrawRectangleRoundedLinesEx(Rectangle{bounds.x, bounds.y, bounds.width, bounds.height}, roundness, 5,
                                4.0f, palette::kOutline);
}

void draw_panel_caption(RlBackend& backend, std::string_view text, Point centre) {
    backend.render_text_centered_ex("play-30", text, palette::kVeil,
                                    Rect{centre.x + 1.0f, centre.y + 1.0f, 0, 0}, 0.0f);
    backend.render_text_centered_ex("play-30", text, palette::kHint, Rect{centre.x, centre.y, 0, 0}, 0.0f);
}

bool first_warning(const std::string& key) {
    // One record for both panels, so keys of different sorts need distinct texts, as the "item:"
    // prefix gives.
    static WarnOnce warned(kAppTarget);
    return warned.first(key);
}

}  // namespace quillfen
