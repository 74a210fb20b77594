#include "match/board_layout.hpp"

#include <algorithm>  // stable_sort
#include <cmath>      // the fan's circle
#include <numbers>    // pi

#include <raylib.h>  // GetMousePosition

#include "cards/card_size.hpp"     // the card's size
#include "toolkit/rl_backend.hpp"  // the screen size

namespace quillfen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Row: the width left of the side panel and the deck, the gap between cards, and the
// row's centre line right of the middle of the screen.
constexpr float kRowReserved = 256.0f + 12.0f;
constexpr float kRowGap = 10.0f;
constexpr float kRowCentreShift = 100.0f;
constexpr float kRowMiddleGap = 5.0f;

// One hand's fan: a circle below (local) or above (opponent) the screen.
struct Fan {
    float divisor;
    float radius;
    float centre_below;  // the circle's centre y: h + this (local) or this (opponent)
    float base_angle;
};

constexpr Fan kLocalFan{5000.0f, 1400.0f, 1200.0f, -3.0f * kPi / 4.0f};
constexpr Fan kOpponentFan{10000.0f, 1000.0f, -800.0f, kPi / 4.0f};

constexpr float kHeroMargin = 32.0f;
constexpr float kHeroAboveBottom = 300.0f;

}  // namespace

BoardGeometry BoardGeometry::current() {
    const Vector2 mouse = GetMousePosition();
    return BoardGeometry{rl().screen_size, Point{mouse.x, mouse.y}};
}

Way row_slot(std::size_t n, std::size_t i, bool enemy, Point screen) {
    const float w = screen.x;
    const float h = screen.y;
    const float s = board_scales(w).row;
    const float cw = kCardWidth * s;
    const float ch = kCardHeight * s;
    const float count = static_cast<float>(n);
    const float usable = w - kRowReserved;
    const float room = usable - kRowGap * count - cw / 2.0f;
    const float step = count * cw > room ? room / count : cw;
    const float x0 = (w / 2.0f + kRowCentreShift) - (kRowGap / 2.0f) * count - step * count / 2.0f;
    const float left = x0 + static_cast<float>(i) * (step + kRowGap);
    const float y = enemy ? h / 2.0f - ch / 2.0f - kRowMiddleGap : h / 2.0f + kRowMiddleGap + ch / 2.0f;
    return Way{left + cw / 2.0f, y, 0.0f, s};
}

Way hand_slot(std::size_t n, std::size_t i, bool enemy, Point screen) {
    const float w = screen.x;
    const Fan& fan = enemy ? kOpponentFan : kLocalFan;
    const BoardScales scales = board_scales(w);
    const float spread = (w / fan.divisor) * kPi / 4.0f;
    const float u = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
    const float theta = fan.base_angle + kPi / 4.0f - spread + 2.0f * spread * u;
    const float centre_y = enemy ? fan.centre_below : screen.y + fan.centre_below;
    return Way{w / 2.0f + fan.radius * std::cos(theta), centre_y + fan.radius * std::sin(theta),
               theta * 180.0f / kPi + 90.0f, enemy ? scales.opponent_hand : scales.own_hand};
}

float draw_time(std::size_t i) {
    return kDrawBaseTime + kDrawStaggerTime * static_cast<float>(i);
}

void sort_hand(std::vector<RenderCard>& hand) {
    if (hand.size() < 2)
        return;
    // std::string compares through char_traits<char>, which orders bytes as unsigned.
    std::stable_sort(hand.begin(), hand.end(), [](const RenderCard& a, const RenderCard& b) {
        if (a.draw_order != b.draw_order)
            return a.draw_order < b.draw_order;
        return a.name < b.name;
    });
}

Point hero_default_pos(float card_width, Point screen) {
    return Point{screen.x - card_width - kHeroMargin, screen.y - kHeroAboveBottom};
}

}  // namespace quillfen
