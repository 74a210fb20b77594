// panel_layout: where the item and card panels put their parts, and the plain rules they
// follow: content heights, tile and row positions, the sort buttons' effect and the card
// filter. Pure computation, shared by the panels and by anything that drives them.
#pragma once

#include <cstddef>      // counts
#include <cstdint>      // sort kinds
#include <optional>     // no filter
#include <string>       // the filter text
#include <string_view>  // card names

#include "toolkit/gui_entity.hpp"  // the filter input's result
#include "toolkit/point.hpp"       // origins and tile corners
#include "toolkit/rect.hpp"        // hit boxes

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Both panels: the outer width and the content width inside the scroll bar.
inline constexpr float kPanelWidth = 344.0f;
inline constexpr float kPanelContentWidth = 332.0f;
// Distance of the first tile, the filter input and the rows from the origin's left.
inline constexpr float kPanelInset = 16.0f;
// Room the content height adds below the last tile row or card row.
inline constexpr float kPanelContentExtra = 96.0f;

// Item tiles: side, step across and down, tiles per row, and the content height per row.
inline constexpr float kItemTileSize = 72.0f;
inline constexpr float kItemTileStep = 76.0f;
inline constexpr std::size_t kItemsPerRow = 4;
inline constexpr float kItemRowContentHeight = 84.0f;

// Card rows: the first row's top below the origin, the step down, the hovered band.
inline constexpr float kCardFirstRow = 64.0f;
inline constexpr float kCardRowStep = 76.0f;
inline constexpr float kCardRowHeight = 64.0f;
inline constexpr float kCardRowWidth = 300.0f;

// The filter input.
inline constexpr Rect kCardFilterBox{kPanelInset, kPanelInset, 300.0f, 32.0f};

// The header rows above the card panel: the sort row's top and the gold row's top.
inline constexpr float kSortRowAbove = 52.0f;
inline constexpr float kGoldRowAbove = 50.0f;

// The sort buttons clicked in one frame.
struct SortClicks {
    bool count = false;   // "Q"
    bool tier = false;    // "T"
    bool rarity = false;  // "R"
    bool name = false;    // "N"
};

// The card panel's sort after the clicks of a frame.
struct SortChoice {
    std::uint8_t kind = 0;
    bool ascending = false;
    bool changed = false;  // a button was clicked: the groups are sorted again
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// True when the point lies inside the rectangle or on its edges.
bool contains_point(Rect rect, Point point);

// The item panel's content height: max(ceil(n / 4) x 84 + 96, height).
float item_panel_content_height(std::size_t stacks, float height);

// The card panel's content height: max(groups x 76 + 96, height), filtered or not.
float card_panel_content_height(std::size_t groups, float height);

// The top-left corner of the index-th item tile, four to a row from origin + (16, 16).
Point item_tile_at(Point origin, std::size_t index);

// The hovered band of the shown-th row drawn (rows skipped by the filter do not count).
Rect card_row_box(Point origin, std::size_t shown);

// The first shown row that reaches into the view (rows above it are scrolled out).
std::size_t first_visible_card_row(Point origin, Rect view);

// The clicks applied: the kind of the winning button (N over R over T over Q) and the
// direction flipped once per clicked button.
SortChoice apply_sort_clicks(std::uint8_t kind, bool ascending, SortClicks clicks);

// The filter the input's result gives: its text while unchanged or just edited; none
// for a submission (the input is emptied) or an empty input.
std::optional<std::string> card_filter(const GuiResult& input);

// True when the name passes the filter: no filter, or the name contains it ignoring ASCII case.
bool filter_shows(std::string_view name, const std::optional<std::string>& filter);

}  // namespace quillfen
