// market_layout: where the market's parts lie for a screen size, as pure computation the
// scene and its tests share: the two inventory panels, the box, its columns, the title
// row, the list rows, the search input and the page bar, and the tests of the mouse
// against the box.
//
// Wide screens (kMarketWideScreen and up) get the market's own layout: the card panel at
// x 100 and the item panel at 470, both from 0.2 H and 0.7 H high, the box at x 840 and
// 0.5 W wide with columns of 200, 150, 300, 150 and 300 pixels. Narrower screens keep
// every column, the search input and both page buttons inside the window: the panels move
// to the left edge, side by side while that leaves the Good column kMarketRoomyGood, one
// above the other below that, and the box takes the rest of the width, its columns
// narrowed between kMarketColumnMin and their own widths (below the minimum sum, in
// proportion). Texts longer than their column are cut to fit (market_rows).
#pragma once

#include <array>    // the columns
#include <cstddef>  // row indices

#include "toolkit/point.hpp"
#include "toolkit/rect.hpp"

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr float kMarketRowHeight = 32.0f;
inline constexpr std::size_t kMarketColumnCount = 5;

// The columns' own widths (Price, Quantity, Good, Per unit, Seller) and the least each is
// narrowed to: a six-digit price behind "$" and the coin, every title with its arrow.
inline constexpr std::array<float, kMarketColumnCount> kMarketColumnWidth{200.0f, 150.0f, 300.0f, 150.0f,
                                                                          300.0f};
inline constexpr std::array<float, kMarketColumnCount> kMarketColumnMin{160.0f, 100.0f, 110.0f, 96.0f,
                                                                        100.0f};
// From this width on the box, at 0.5 W, holds the columns at their own widths.
inline constexpr float kMarketWideScreen = 2200.0f;
// The Good column the side-by-side panels must leave before they are stacked instead.
inline constexpr float kMarketRoomyGood = 200.0f;
// The margin at the window's edges and between the panels and the box on narrower screens.
inline constexpr float kMarketMargin = 16.0f;
inline constexpr float kMarketPanelGap = 12.0f;
// Room the page bar (count, "back", "next") keeps at the box's right below it.
inline constexpr float kMarketPageBarRoom = 240.0f;
inline constexpr float kMarketSearchWidth = 400.0f;

struct MarketLayout {
    Rect box;         // the list
    float titles_y;   // top of the column titles, a row above the box
    float bar_y;      // top of the search input and the page bar, a row below the box
    Rect search;      // the search input
    float bar_right;  // the page bar ends at the box's right edge
    float content_w;  // width of the list's content
    std::array<float, kMarketColumnCount> column_x;  // left edges
    std::array<float, kMarketColumnCount> column_w;
    Rect card_panel;  // where the card panel goes (its two header rows above it)
    Rect item_panel;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The layout for a screen of that size.
MarketLayout market_layout(Point screen);
// Top of lot row index with the list scrolled down by scroll_y (negative: scrolled).
float market_row_y(const MarketLayout& layout, float scroll_y, std::size_t index);
// The rows [first, last) of `count` lots that reach into the view with the list scrolled
// by scroll_y: the only ones drawn.
std::array<std::size_t, 2> market_visible_rows(const MarketLayout& layout, float scroll_y, Rect view,
                                               std::size_t count);
// True when p lies in the box, edges included (the drop target).
bool market_box_contains(const MarketLayout& layout, Point p);

}  // namespace quillfen::market
