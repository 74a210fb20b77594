/*
 * Computes the inventory page from the top down. The craft grid yields acc, deck_top turns acc
 * into the deck's top, and the deck grid and both drop zones hang from that. page_content_height
 * runs the same functions, so the scroll range follows the drawn layout.
 */
#include "scenes/inventory/inventory_layout.hpp"

#include <algorithm>  // max

#include "toolkit/palette.hpp"  // colours by role

namespace quillfen::inventory {

CraftGridLayout craft_grid_layout(std::size_t count, Point scroll, float width) {
    CraftGridLayout out;
    out.centres.reserve(count);
    out.acc = scroll.y + kItemPanelAt.y;
    Point at{scroll.x + kCraftFirstX, out.acc + kCraftFirstCentreBelow};
    for (std::size_t i = 0; i < count; ++i) {
        out.centres.push_back(at);
        // At width 1280 and no scroll, centres run 472, 608 and so on to 1152, the first with x +
        // 200 >= 1280, so a row holds six cards. A sixth card moves acc down 204 even when no
        // seventh follows.
        if (at.x + kCraftBreakRoom >= width) {
            at = Point{scroll.x + kCraftFirstX, at.y + kCraftStepY};
            out.acc += kCraftStepY;
        } else {
            at.x += kCraftStepX;
        }
    }
    return out;
}

float deck_top(float acc) {
    return acc + kDeckTopBelow;
}

std::vector<Point> deck_grid_layout(std::size_t count, float top, float width) {
    std::vector<Point> out;
    out.reserve(count);
    Point at{kDeckFirstX, top + kDeckFirstCentreBelow};
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(at);
        // At width 1280 the centres are 518.4, 731.2, 944 and 1156.8, so a row holds four cards.
        if (at.x + kDeckStepX >= width)
            at = Point{kDeckFirstX, at.y + kDeckStepY};
        else
            at.x += kDeckStepX;
    }
    return out;
}

Rect deck_area(float top, float width) {
    return Rect{kDeckAreaX, top, width - kDeckAreaWidthLess, kDeckAreaHeight};
}

Rect collection_drop_area(float top) {
    return Rect{kCollectionX, top, kCollectionDropWidth, kDeckAreaHeight};
}

Rect card_rect(Point pos, float scale) {
    const float w = kCardWidth * scale;
    const float h = kCardHeight * scale;
    return Rect{pos.x - w / 2.0f, pos.y - h / 2.0f, w, h};
}

float page_content_height(std::size_t craft_cards, std::size_t deck_cards, float width) {
    // A zero scroll offset is used so that the height does not change as the page scrolls.
    const float top = deck_top(craft_grid_layout(craft_cards, Point{}, width).acc);
    float bottom = top + kDeckAreaHeight;
    const std::vector<Point> deck = deck_grid_layout(deck_cards, top, width);
    // Rows only go down, so the last card is the lowest one. The test guards back(), which must
    // not be called on an empty vector.
    if (!deck.empty())
        bottom = std::max(bottom, deck.back().y + kCardHeight * kDeckCardScale / 2.0f);
    // With no cards acc is 224, the top 644 and the bottom 1962.4; adding 64 gives 2026.4, so the
    // minimum of 4500 applies.
    return std::max(kPageMinHeight, bottom + kPageBottomMargin);
}

std::string deck_counter_text(std::size_t cards) {
    return "Deck " + std::to_string(cards) + "/" + std::to_string(kDeckSize);
}

Color deck_counter_color(std::size_t cards) {
    return cards == kDeckSize ? palette::kOutline : palette::kCaution;
}

}  // namespace quillfen::inventory
