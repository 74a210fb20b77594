/*
 * Works out where tiles and rows lie and what sort clicks and filter text mean, without drawing or
 * locking anything. The panels pass in the scrolled origin and get back boxes in screen
 * coordinates, which they use for both drawing and mouse tests.
 */
#include "scenes/panels/panel_layout.hpp"

#include <algorithm>  // max, search
#include <cctype>     // tolower
#include <cmath>      // floor

#include "core/app/local_inventory.hpp"  // the sort kinds

namespace quillfen {

bool contains_point(Rect rect, Point point) {
    return rect.contains(point.x, point.y);
}

float item_panel_content_height(std::size_t stacks, float height) {
    // Rounds up to whole rows: with four to a row, 5 stacks give (5 + 3) / 4 = 2 rows and 0 stacks
    // give none.
    const std::size_t rows = (stacks + kItemsPerRow - 1) / kItemsPerRow;
    // Never less than the panel's own height, so a short list still fills it.
    return std::max(static_cast<float>(rows) * kItemRowContentHeight + kPanelContentExtra, height);
}

float card_panel_content_height(std::size_t groups, float height) {
    return std::max(static_cast<float>(groups) * kCardRowStep + kPanelContentExtra, height);
}

// The remainder is the column and the quotient the row: with four to a row, index 5 is the second
// tile of the second row.
Point item_tile_at(Point origin, std::size_t index) {
    return Point{origin.x + kPanelInset + static_cast<float>(index % kItemsPerRow) * kItemTileStep,
                 origin.y + kPanelInset + static_cast<float>(index / kItemsPerRow) * kItemTileStep};
}

Rect card_row_box(Point origin, std::size_t shown) {
    return Rect{origin.x + kPanelInset, origin.y + kCardFirstRow + static_cast<float>(shown) * kCardRowStep,
                kCardRowWidth, kCardRowHeight};
}

std::size_t first_visible_card_row(Point origin, Rect view) {
    // How far the view's top lies below the first row's top; zero or less while the list is not
    // scrolled past it. A distance of 2.5 steps gives row 2, which is still partly in view.
    const float above = view.y - (origin.y + kCardFirstRow);
    if (above <= 0.0f)
        return 0;
    // A row reaches into the view while its step, not only its band, does.
    return static_cast<std::size_t>(std::floor(above / kCardRowStep));
}

SortChoice apply_sort_clicks(std::uint8_t kind, bool ascending, SortClicks clicks) {
    SortChoice out{kind, ascending, false};
    // Lowest priority first, so that the winner is written last.
    const std::pair<bool, std::uint8_t> buttons[] = {{clicks.count, kSortByCount},
                                                     {clicks.tier, kSortByTier},
                                                     {clicks.rarity, kSortByRarity},
                                                     {clicks.name, kSortByName}};
    for (const auto& [clicked, value] : buttons) {
        if (!clicked)
            continue;
        out.kind = value;
        // Each click reverses the direction, also when it picks another kind.
        out.ascending = !out.ascending;
        out.changed = true;
    }
    return out;
}

std::optional<std::string> card_filter(const GuiResult& input) {
    // Points into input, which outlives the call; the text is copied only on return.
    const std::string* text = nullptr;
    if (const auto* unchanged = std::get_if<GuiResult::Text>(&input.value))
        text = &unchanged->text;
    else if (const auto* edited = std::get_if<GuiResult::TextChanged>(&input.value))
        text = &edited->text;
    // An empty input means no filter, so the caller can treat "nothing typed" and "no text" alike.
    if (!text || text->empty())
        return std::nullopt;
    return *text;
}

bool filter_shows(std::string_view name, const std::optional<std::string>& filter) {
    if (!filter)
        return true;
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 can be.
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // Finds the filter anywhere in the name: "ore" shows "Forest".
    return std::search(name.begin(), name.end(), filter->begin(), filter->end(), same) != name.end();
}

}  // namespace quillfen
