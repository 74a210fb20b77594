// The two composed text widgets of RlBackend: the label box and the section title.
#include <algorithm>  // min

#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // the operations defined here

namespace quillfen {

namespace {

constexpr float kBandCell = 24.0f;

// Draws text centred on (cx, cy) with a shadow two pixels down and right.
void shadowed_centred(const RlBackend& backend, std::string_view font, std::string_view text, Color color,
                      float cx, float cy) {
    const Vector2 size = backend.get_text_size(text, font);
    const float x = cx - size.x / 2.0f;
    const float y = cy - size.y / 2.0f;
    backend.render_text(font, text, palette::kVeil, x + 2.0f, y + 2.0f);
    backend.render_text(font, text, color, x, y);
}

void rounded(Rect rect, Color color) {
    DrawRectangleRounded(Rectangle{rect.x, rect.y, rect.width, rect.height},
                         6.0f / std::min(rect.width, rect.height), 5, color);
}

// The two-row checker of the section title: squares at (f, by) and (f + 24, by + 24).
void band_cell(float f, float by) {
    DrawRectangleRec(Rectangle{f, by, kBandCell, kBandCell}, palette::kOutline);
    DrawRectangleRec(Rectangle{f + kBandCell, by + kBandCell, kBandCell, kBandCell}, palette::kOutline);
}

}  // namespace

void RlBackend::render_label(Rect rect, std::string_view title, std::string_view value,
                             Color value_color) const {
    rounded(rect, palette::kLabelBox);
    shadowed_centred(*this, "play-22", title, palette::kWhite, rect.x + rect.width / 2.0f,
                     rect.y + 0.15f * rect.height);
    const Rect inner{rect.x + 4.0f, rect.y + 0.3f * rect.height + 4.0f, rect.width - 8.0f,
                     0.7f * rect.height - 8.0f};
    rounded(inner, palette::kLabelInner);
    shadowed_centred(*this, "play-40", value, value_color, inner.x + inner.width / 2.0f,
                     inner.y + inner.height / 2.0f);
}

void RlBackend::render_section_title(std::string_view text, Color color, float y) const {
    const float screen_width = screen_size.x;
    const Vector2 size = get_text_size(text, "play-64");
    const float tx = screen_width / 2.0f - size.x / 2.0f;
    const float by = y + size.y / 2.0f - kBandCell;
    for (float f = 0.0f; f < tx - 2.0f * kBandCell; f += 2.0f * kBandCell) {
        band_cell(f, by);
    }
    render_text("play-64", text, color, tx, y);
    for (float g = tx + size.x + kBandCell; g < screen_width; g += 2.0f * kBandCell) {
        band_cell(g, by);
    }
}

}  // namespace quillfen
