// market_layout: where the market's parts lie for a screen size, as pure computation the
// scene and its tests share: the box, the title row, the list rows, the search input and
// the page bar, and the tests of the mouse against the box.
// Depends on: toolkit/point, toolkit/rect, scenes/market/market_listing (the box's left).
#pragma once

#include <cstddef>  // row indices

#include "toolkit/point.hpp"
#include "toolkit/rect.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr float kMarketRowHeight = 32.0f;

struct MarketLayout {
    Rect box;         // the list: x 840, y 0.2 H, 0.5 W by 0.7 H
    float titles_y;   // top of the column titles, a row above the box
    float bar_y;      // top of the search input and the page bar, a row below the box
    Rect search;      // the search input
    float bar_right;  // the page bar ends at the box's right edge
    float content_w;  // width of the list's content
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The layout for a screen of that size.
MarketLayout market_layout(Point screen);
// Top of lot row index with the list scrolled down by scroll_y (negative: scrolled).
float market_row_y(const MarketLayout& layout, float scroll_y, std::size_t index);
// True when p lies in the box, edges included (the drop target).
bool market_box_contains(const MarketLayout& layout, Point p);

}  // namespace quillfen
