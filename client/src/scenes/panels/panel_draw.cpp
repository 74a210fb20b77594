#include "scenes/panels/panel_draw.hpp"

#include <algorithm>  // min

#include "core/app/app.hpp"        // the records' target
#include "core/app/warn_once.hpp"  // warned keys
#include "toolkit/rl_backend.hpp"  // text

namespace quillfen {

namespace {

constexpr Color kOutline{0x39, 0x39, 0x42, 255};
constexpr Color kCaption{0xc1, 0xd0, 0xe8, 255};
constexpr Color kCaptionShadow{0, 0, 0, 230};

}  // namespace

void draw_panel_outline(Rect bounds) {
    const float roundness = 4.0f / std::min(bounds.height, bounds.width);
    DrawRectangleRoundedLinesEx(Rectangle{bounds.x, bounds.y, bounds.width, bounds.height}, roundness, 5,
                                4.0f, kOutline);
}

void draw_panel_caption(RlBackend& backend, std::string_view text, Point centre) {
    backend.render_text_centered_ex("play-30", text, kCaptionShadow,
                                    Rect{centre.x + 1.0f, centre.y + 1.0f, 0, 0}, 0.0f);
    backend.render_text_centered_ex("play-30", text, kCaption, Rect{centre.x, centre.y, 0, 0}, 0.0f);
}

bool first_warning(const std::string& key) {
    static WarnOnce warned(kAppTarget);
    return warned.first(key);
}

}  // namespace quillfen
