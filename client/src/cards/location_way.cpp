#include "cards/location_way.hpp"

#include <raylib.h>  // GetMousePosition

#include "toolkit/rect.hpp"        // Void's random point
#include "toolkit/rl_backend.hpp"  // the screen size

namespace quillfen {

namespace {

// Half the card face: a deck card sits this far inside its corner margin.
constexpr float kHalfFaceWidth = 128.0f;
constexpr float kHalfFaceHeight = 196.0f;
constexpr float kDeckMargin = 32.0f;
constexpr float kOpponentDeckLeft = 291.0f;
constexpr float kRowOffset = 100.0f;
// Screen width that makes a deck card life size.
constexpr float kDeckScaleWidth = 7680.0f;

// Width bands A (>= 2000), B (>= 1500), C (>= 800), D (narrower).
struct BandScales {
    float a, b, c, d;

    float at(float width) const {
        if (width >= 2000.0f) {
            return a;
        }
        if (width >= 1500.0f) {
            return b;
        }
        return width >= 800.0f ? c : d;
    }
};

constexpr BandScales kOwnHand{0.65f, 0.55f, 0.45f, 0.35f};
constexpr BandScales kOpponentHand{0.35f, 0.3f, 0.25f, 0.2f};
constexpr BandScales kRow{0.6f, 0.5f, 0.4f, 0.35f};
constexpr BandScales kMouse{0.78f, 0.66f, 0.54f, 0.42f};

}  // namespace

Way way_at_location(std::string_view own_id, const Location& location, Point screen, Point mouse) {
    const float w = screen.x;
    const float h = screen.y;
    const float s = w / kDeckScaleWidth;
    const auto own = [&](const Id& player) { return player.text == own_id; };
    if (const auto* deck = std::get_if<location::Deck>(&location)) {
        if (own(deck->player)) {
            return Way{w - kDeckMargin - kHalfFaceWidth * s, h - kDeckMargin - kHalfFaceHeight * s, 0.0f, s};
        }
        return Way{kOpponentDeckLeft + kHalfFaceWidth * s, kDeckMargin + kHalfFaceHeight * s, 0.0f, s};
    }
    if (const auto* hand = std::get_if<location::Hand>(&location)) {
        if (own(hand->player)) {
            return Way{w / 2.0f, h, 0.0f, kOwnHand.at(w)};
        }
        return Way{w / 2.0f, 0.0f, 0.0f, kOpponentHand.at(w)};
    }
    if (const auto* row = std::get_if<location::Row>(&location)) {
        const float y = own(row->player) ? h / 2.0f + kRowOffset : h / 2.0f - kRowOffset;
        return Way{w / 2.0f, y, 0.0f, kRow.at(w)};
    }
    if (std::holds_alternative<location::Void>(location)) {
        const Point p = Rect{0.0f, 0.0f, w, h}.get_random_point();
        return Way{p.x, p.y, 0.0f, 1.0f};
    }
    return Way{mouse.x, mouse.y, 0.0f, kMouse.at(w)};
}

Way way_from_location(std::string_view own_id, const Location& location) {
    const Point screen = rl().screen_size;
    const Vector2 mouse = GetMousePosition();
    return way_at_location(own_id, location, screen, Point{mouse.x, mouse.y});
}

}  // namespace quillfen
