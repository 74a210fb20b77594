// inventory_layout: where the inventory page puts its parts for a screen width, the page
// scroll offset and the number of cards: the craft grid and the top of its last row, the
// deck counter and buttons, the deck grid and its drop zone, the collection panel, and the
// page height that keeps all of them reachable. Plain computation, shared by the scene and
// by anything that drives it (tests included).
#pragma once

#include <cstddef>  // counts
#include <string>   // the counter text
#include <vector>   // grid positions

#include <raylib.h>  // Color

#include "cards/card_size.hpp"  // the card's size
#include "toolkit/point.hpp"    // card centres
#include "toolkit/rect.hpp"     // the drop zones

namespace quillfen::inventory {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Cards in a full deck.
inline constexpr std::size_t kDeckSize = 32;

// The page: its smallest height and its room below the lowest part.
inline constexpr float kPageMinHeight = 4500.0f;
inline constexpr float kPageBottomMargin = 64.0f;

// The "Back" button's row and the craft heading, below the page's top.
inline constexpr Point kBackAt{32.0f, 32.0f};
inline constexpr float kBackRowHeight = 70.0f;
inline constexpr float kCraftTitleY = 128.0f;

// The item panel (left of the craft grid) and the grid's first row.
inline constexpr Point kItemPanelAt{32.0f, 224.0f};
inline constexpr float kItemPanelHeightShare = 0.7f;
inline constexpr float kCraftFirstX = 472.0f;
inline constexpr float kCraftFirstCentreBelow = 98.0f;  // 322 - 224
inline constexpr float kCraftStepX = 136.0f;
inline constexpr float kCraftStepY = 204.0f;
inline constexpr float kCraftBreakRoom = 200.0f;
inline constexpr float kCraftCardScale = 0.5f;

// Below the craft grid's last row: the counter, the buttons and the deck's top.
inline constexpr float kDeckCounterBelow = 270.0f;
inline constexpr float kDeckButtonsBelow = 368.0f;
inline constexpr float kDeckTopBelow = 420.0f;
inline constexpr float kDeckButtonsX = 416.0f;
inline constexpr float kDeckButtonsRowHeight = 24.0f;

// The deck grid and its drop zone; the collection panel left of it.
inline constexpr float kDeckFirstX = 518.4f;
inline constexpr float kDeckFirstCentreBelow = 156.8f;
inline constexpr float kDeckStepX = 212.8f;
inline constexpr float kDeckStepY = 329.6f;
inline constexpr float kDeckCardScale = 0.8f;
inline constexpr float kDeckAreaX = 416.0f;
inline constexpr float kDeckAreaWidthLess = 400.0f;
inline constexpr float kDeckAreaHeight = 1318.4f;
inline constexpr float kCollectionX = 32.0f;
inline constexpr float kCollectionDropWidth = 352.0f;
// The upgrade corner of a deck card.
inline constexpr float kUpgradeCorner = 32.0f;

// The craft grid for a page offset: the cards' centres and acc, the top of its last row
// (the first row's top plus 204 per row break; a break follows the last card too when it
// reaches the edge).
struct CraftGridLayout {
    std::vector<Point> centres;
    float acc = 0.0f;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The craft grid of count cards at page offset (sx, sy) on a screen width wide.
CraftGridLayout craft_grid_layout(std::size_t count, Point scroll, float width);

// The deck grid's top for the craft grid's acc.
float deck_top(float acc);

// The centres of count deck cards below the deck's top on a screen width wide.
std::vector<Point> deck_grid_layout(std::size_t count, float top, float width);

// The deck's drop zone below its top on a screen width wide.
Rect deck_area(float top, float width);

// The collection's drop zone for a dragged deck card.
Rect collection_drop_area(float top);

// The rectangle of a card centred on pos at scale.
Rect card_rect(Point pos, float scale);

// The page's content height: at least 4500, and tall enough for the craft grid, the
// collection panel and the whole deck grid.
float page_content_height(std::size_t craft_cards, std::size_t deck_cards, float width);

// "Deck 12/32".
std::string deck_counter_text(std::size_t cards);

// The counter's colour: dark for a full deck, red otherwise.
Color deck_counter_color(std::size_t cards);

}  // namespace quillfen::inventory
