/*
 * Measures, wraps, aligns and draws text with the backend's loaded typefaces. The right-aligned
 * and wrapping operations measure with get_text_size and then draw through render_text, which
 * culls and splits lines; the centred one draws by itself because it can rotate. Strings reach
 * raylib through terminated, which reuses one buffer.
 */
#include "toolkit/text.hpp"

#include <cmath>  // rotation

#include "lib/expect.hpp"
#include "lib/log.hpp"             // the missing-typeface warning
#include "toolkit/clip_stack.hpp"  // culling
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"  // the operations defined here

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::renderer";
// Stands in for an unknown typeface when measuring only; drawing does not fall back to it.
constexpr std::string_view kFallbackFont = "play-24";
constexpr float kSpacing = 1.0f;
constexpr float kWordGap = 10.0f;
constexpr float kDegreesToRadians = 0.017453292f;

// The clip test of one text position: x within the clip and y or y + h within it.
bool clip_admits(const RlBackend& backend, float x, float y, float h) {
    const Rect* clip = backend.current_clip();
    if (clip == nullptr) {
        return true;
    }
    // Only the left edge is tested across, while either the top or the bottom may lie inside.
    return within_x(*clip, x) && (within_y(*clip, y) || within_y(*clip, y + h));
}

}  // namespace

std::string c_text(std::string_view text) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    return std::string(text.substr(0, text.find('\0')));
}

// The pointer is good only until the next call, which overwrites text_scratch; get_text_size makes
// such a call too, so pass the result on at once.
const char* RlBackend::terminated(std::string_view text) const {
    text_scratch.assign(text.substr(0, text.find('\0')));
    return text_scratch.c_str();
}

// The pieces are views into text and must not outlive it. n separators give n + 1 pieces, so an
// empty text yields one empty piece.
std::vector<std::string_view> split_all(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

Vector2 RlBackend::get_text_size(std::string_view text, std::string_view font_key) const {
    const Font* font = this->font(font_key);
    if (font == nullptr) {
        // An unknown key is measured with the fallback typeface; if that is missing as well, the
        // size is zero.
        log::warn(kTarget, "Font {} does not exist", font_key);
        font = this->font(kFallbackFont);
        if (font == nullptr) {
            return Vector2{0.0f, 0.0f};
        }
    }
    return MeasureTextEx(*font, terminated(text), static_cast<float>(font->baseSize), kSpacing);
}

void RlBackend::render_text(std::string_view font_key, std::string_view text, Color color, float x,
                            float y) const {
    if (!on_screen(screen_size, x, y)) {
        return;
    }
    const float h = get_text_size(text, font_key).y;
    if (!clip_admits(*this, x, y, h)) {
        return;
    }
    if (text.find('\n') != std::string_view::npos) {
        // Each line goes through render_text again and is culled on its own; lines hold no
        // newline, so this goes one level deep.
        for (const auto line : split_all(text, '\n')) {
            render_text(font_key, line, color, x, y);
            y += get_text_size(line, font_key).y;
        }
        return;
    }
    const Font* font = this->font(font_key);
    QUILLFEN_EXPECT(font != nullptr, "no typeface \"{}\" to draw with", font_key);
    DrawTextEx(*font, terminated(text), Vector2{x, y}, static_cast<float>(font->baseSize), kSpacing,
               shaded(color));
}

void RlBackend::render_text_right(std::string_view font_key, Rect rect, std::string_view text,
                                  Color color) const {
    const Vector2 size = get_text_size(text, font_key);
    // The right edges meet: a rect at x 100, 200 wide, puts a 50 wide text at 250. Wider text
    // sticks out on the left.
    render_text(font_key, text, color, rect.x + rect.width - size.x,
                rect.y + rect.height / 2.0f - size.y / 2.0f);
}

float RlBackend::render_text_auto(std::string_view font_key, std::string_view text, bool measure_only,
                                  float x, float y, float width) const {
    const Font* font = this->font(font_key);
    // An unknown key gives a line height of 0, so measuring returns 0.
    const float line = font == nullptr ? 0.0f : static_cast<float>(font->baseSize);
    float total = 0.0f;
    for (const auto paragraph : split_all(text, '\n')) {
        float cursor = x;
        for (const auto word : split_all(paragraph, ' ')) {
            const float m = get_text_size(word, font_key).x;
            // Reaching the right edge exactly also wraps. With x 0, width 100 and three words 40
            // wide, the second ends at 90 and stays; the third would end at 140 and moves down,
            // for a total of two lines.
            if (x + width <= cursor + m) {
                y += line;
                total += line;
                cursor = x;
            }
            if (!measure_only) {
                render_text(font_key, word, palette::kWhite, cursor, y);
            }
            // The gap is fixed and not the width of a space glyph; repeated spaces give empty
            // words that widen it.
            cursor += m + kWordGap;
        }
        // Closes the paragraph's last line, so an empty paragraph still takes up height.
        y += line;
        total += line;
    }
    return total;
}

void RlBackend::render_text_centered_ex(std::string_view font_key, std::string_view text, Color color,
                                        Rect rect, float rotation) const {
    const Vector2 size = get_text_size(text, font_key);
    const Point centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    Point p{centre.x - size.x / 2.0f, centre.y - size.y / 2.0f};
    if (rotation != 0.0f) {
        const float angle = rotation * kDegreesToRadians;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        // Turns the top-left corner about the centre, because DrawTextPro turns the text about its
        // own position. A 40x20 text centred on (100, 100) at 90 degrees starts at (110, 80) and
        // stays centred.
        p = Point{centre.x + (dx * c - dy * s), centre.y + (dy * c + dx * s)};
    }
    if (!clip_admits(*this, p.x, p.y, size.y)) {
        return;
    }
    const Font* font = this->font(font_key);
    // An unknown typeface draws nothing here, whereas render_text insists on having one.
    if (font == nullptr) {
        return;
    }
    // The origin is in pixels, not a share of the size; the centring is already in p.
    DrawTextPro(*font, terminated(text), Vector2{p.x, p.y}, Vector2{0.5f, 0.5f}, rotation,
                static_cast<float>(font->baseSize), kSpacing, shaded(color));
}

}  // namespace quillfen
