#include "scenes/market/market_layout.hpp"

#include "scenes/market/market_listing.hpp"

namespace quillfen {

MarketLayout market_layout(Point screen) {
    const Rect box{kMarketLeft, 0.2f * screen.y, 0.5f * screen.x, 0.7f * screen.y};
    const float bar_y = 0.9f * screen.y + kMarketRowHeight;
    return MarketLayout{
        box,
        box.y - kMarketRowHeight,
        bar_y,
        Rect{kMarketLeft, bar_y, 400.0f, kMarketRowHeight},
        box.x + box.width,
        box.width - 12.0f,
    };
}

float market_row_y(const MarketLayout& layout, float scroll_y, std::size_t index) {
    return layout.box.y + scroll_y + kMarketRowHeight * static_cast<float>(index);
}

bool market_box_contains(const MarketLayout& layout, Point p) {
    return layout.box.contains(p.x, p.y);
}

}  // namespace quillfen
