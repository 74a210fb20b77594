/*
 * Maps a board location to a centre position and scale by testing the location's alternatives in
 * turn. The calculation takes the screen size and mouse as arguments; a thin wrapper reads them
 * from the backend and raylib.
 */
#include "cards/location_way.hpp"

#include <raylib.h>  // GetMousePosition

#include "cards/board_scales.hpp"  // the hands', rows' and mouse's scales
#include "cards/card_size.hpp"     // half a card
#include "toolkit/rect.hpp"        // Void's random point
#include "toolkit/rl_backend.hpp"  // the screen size

namespace quillfen {

namespace {

// A deck card sits this far inside its corner.
constexpr float kDeckMargin = 32.0f;
constexpr float kOpponentDeckLeft = 291.0f;
// Distance of each row's centre from the screen's middle: at height 1080 the own row is at 640,
// the opponent's at 440.
constexpr float kRowOffset = 100.0f;
// Screen width that makes a deck card life size.
constexpr float kDeckScaleWidth = 7680.0f;

}  // namespace

Way way_at_location(std::string_view own_id, const Location& location, Point screen, Point mouse) {
    const float w = screen.x;
    const float h = screen.y;
    const float s = w / kDeckScaleWidth;
    const auto own = [&](const Id& player) { return player.text == own_id; };
    // Way holds a card's centre, so half the scaled card is added to the margin. At 1920 x 1080
    // the scale is 0.25: the own deck is centred at (1856, 999), the opponent's at (323, 81).
    if (const auto* deck = std::get_if<location::Deck>(&location)) {
        if (own(deck->player)) {
            return Way{w - kDeckMargin - kCardWidth / 2.0f * s, h - kDeckMargin - kCardHeight / 2.0f * s,
                       0.0f, s};
        }
        return Way{kOpponentDeckLeft + kCardWidth / 2.0f * s, kDeckMargin + kCardHeight / 2.0f * s, 0.0f, s};
    }
    if (const auto* hand = std::get_if<location::Hand>(&location)) {
        if (own(hand->player)) {
            return Way{w / 2.0f, h, 0.0f, board_scales(w).own_hand};
        }
        return Way{w / 2.0f, 0.0f, 0.0f, board_scales(w).opponent_hand};
    }
    if (const auto* row = std::get_if<location::Row>(&location)) {
        const float y = own(row->player) ? h / 2.0f + kRowOffset : h / 2.0f - kRowOffset;
        return Way{w / 2.0f, y, 0.0f, board_scales(w).row};
    }
    // The point is drawn anew on each call, so keep the result if the same place is needed twice.
    if (std::holds_alternative<location::Void>(location)) {
        const Point p = Rect{0.0f, 0.0f, w, h}.get_random_point();
        return Way{p.x, p.y, 0.0f, 1.0f};
    }
    // Any location not matched above takes the mouse's position.
    return Way{mouse.x, mouse.y, 0.0f, board_scales(w).mouse};
}

Way way_from_location(std::string_view own_id, const Location& location) {
    const Point screen = rl().screen_size;
    const Vector2 mouse = GetMousePosition();
    return way_at_location(own_id, location, screen, Point{mouse.x, mouse.y});
}

}  // namespace quillfen
