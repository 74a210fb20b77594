/*
 * Computes from the screen size where the market's parts go, and from layout and scroll which rows
 * are in view. market_layout first settles the box and both panels by screen width, then derives
 * column edges, titles, search input and page bar from that box, so every arrangement shares the
 * second half. Nothing is stored between calls.
 */
#include "scenes/market/market_layout.hpp"

#include <algorithm>  // clamp, min, max
#include <cmath>      // floor, ceil
#include <numeric>    // sums

#include "scenes/market/market_listing.hpp"
#include "scenes/panels/panel_layout.hpp"

namespace quillfen::market {

namespace {

// The market's own layout's panels.
constexpr float kWideCardPanelX = 100.0f;
constexpr float kWideItemPanelX = 470.0f;

float sum(const std::array<float, kMarketColumnCount>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0.0f);
}

// The columns narrowed to fit width: between their least and their own widths, every
// column by the same share of its range; below the least sum, the least widths in proportion.
std::array<float, kMarketColumnCount> fitted_columns(float width) {
    const float least = sum(kMarketColumnMin);
    const float own = sum(kMarketColumnWidth);
    std::array<float, kMarketColumnCount> out{};
    // At 833 pixels, between the sums 566 and 1100, the share is 267 / 534 = 0.5 and Good gets 110
    // + 190 * 0.5 = 205.
    const float share = std::clamp((width - least) / (own - least), 0.0f, 1.0f);
    // Below 566 the share is 0 and this factor takes over: 283 pixels halve every least width. A
    // negative width counts as 0, so no column turns negative.
    const float shrink = width < least ? std::max(width, 0.0f) / least : 1.0f;
    for (std::size_t i = 0; i < kMarketColumnCount; ++i)
        out[i] = (kMarketColumnMin[i] + (kMarketColumnWidth[i] - kMarketColumnMin[i]) * share) * shrink;
    return out;
}

}  // namespace

MarketLayout market_layout(Point screen) {
    const float top = 0.2f * screen.y;
    const float height = 0.7f * screen.y;
    MarketLayout layout{};
    if (screen.x >= kMarketWideScreen) {
        layout.box = Rect{kMarketLeft, top, 0.5f * screen.x, height};
        layout.column_w = kMarketColumnWidth;
        layout.card_panel = Rect{kWideCardPanelX, top, kPanelWidth, height};
        layout.item_panel = Rect{kWideItemPanelX, top, kPanelWidth, height};
    } else {
        // Side by side when that leaves the Good column room enough; else one above the other.
        const float side_by_side_x = kMarketMargin + 2.0f * (kPanelWidth + kMarketPanelGap);
        // Side by side is tried first, with the width it would leave the box; Good reaches 200 at
        // about 819 pixels.
        const std::array<float, kMarketColumnCount> beside =
            fitted_columns(screen.x - side_by_side_x - kMarketMargin);
        const bool stacked = beside[2] < kMarketRoomyGood;
        const float box_x = stacked ? kMarketMargin + kPanelWidth + kMarketPanelGap : side_by_side_x;
        layout.box = Rect{box_x, top, std::max(screen.x - box_x - kMarketMargin, 0.0f), height};
        layout.column_w = fitted_columns(layout.box.width);
        if (stacked) {
            // With a screen height of 1080 the height is 756 and each half 372, so 372 + 12 + 372
            // fills it again.
            const float half = (height - kMarketPanelGap) / 2.0f;
            layout.card_panel = Rect{kMarketMargin, top, kPanelWidth, half};
            layout.item_panel = Rect{kMarketMargin, top + half + kMarketPanelGap, kPanelWidth, half};
        } else {
            layout.card_panel = Rect{kMarketMargin, top, kPanelWidth, height};
            layout.item_panel = Rect{kMarketMargin + kPanelWidth + kMarketPanelGap, top, kPanelWidth, height};
        }
    }
    float x = layout.box.x;
    for (std::size_t i = 0; i < kMarketColumnCount; ++i) {
        layout.column_x[i] = x;
        x += layout.column_w[i];
    }
    layout.titles_y = top - kMarketRowHeight;
    layout.bar_y = top + height + kMarketRowHeight;
    layout.bar_right = layout.box.x + layout.box.width;
    // A 500-pixel box leaves the input 260; from 640 on it stays at 400.
    layout.search =
        Rect{layout.box.x, layout.bar_y,
             std::clamp(layout.box.width - kMarketPageBarRoom, 0.0f, kMarketSearchWidth), kMarketRowHeight};
    layout.content_w = layout.box.width - 12.0f;
    return layout;
}

float market_row_y(const MarketLayout& layout, float scroll_y, std::size_t index) {
    return layout.box.y + scroll_y + kMarketRowHeight * static_cast<float>(index);
}

std::array<std::size_t, 2> market_visible_rows(const MarketLayout& layout, float scroll_y, Rect view,
                                               std::size_t count) {
    const float first_top = layout.box.y + scroll_y;
    // With the first row's top at 116 and a view from 216 to 536, these give floor(3.125) = 3 and
    // ceil(13.125) = 14, so rows cut by either edge are included.
    const float from = std::floor((view.y - first_top) / kMarketRowHeight);
    const float to = std::ceil((view.y + view.height - first_top) / kMarketRowHeight);
    // Clamped while still a float, since converting a negative row to std::size_t is undefined.
    // With no lots both ends become 0, an empty range.
    const auto clamp_row = [&](float row) {
        return static_cast<std::size_t>(std::clamp(row, 0.0f, static_cast<float>(count)));
    };
    return {clamp_row(from), clamp_row(to)};
}

bool market_box_contains(const MarketLayout& layout, Point p) {
    return layout.box.contains(p.x, p.y);
}

}  // namespace quillfen::market
