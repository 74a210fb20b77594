// market_listing: the listing the market asks the server for. The column table (titles,
// the sort key a click on a title sets; their widths are market_layout's) and the
// filter's changes by a title click or a page button; each change asks for the listing
// again.
#pragma once

#include <array>        // the column table
#include <cstddef>      // lot counts
#include <string_view>  // titles

#include "messages/market_messages.hpp"

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One column of the market list.
struct MarketColumn {
    std::string_view title;
    MarketSort sort = MarketSort::NoSort;  // what a click on the title sorts by
    bool sortable = false;                 // shows the direction arrow
};

// Left edge of the market box and of its first column on a wide screen.
inline constexpr float kMarketLeft = 840.0f;
// The number of lots of a full page: only then is there a next page.
inline constexpr std::size_t kMarketPageSize = 100;

inline constexpr std::array<MarketColumn, 5> kMarketColumns{{
    {"Price", MarketSort::Price, true},
    {"Quantity", MarketSort::NoSort, false},
    {"Good", MarketSort::Name, true},
    {"Per unit", MarketSort::NoSort, false},
    {"Seller", MarketSort::Seller, true},
}};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// A title click: sorts by the column's key and flips the direction, page unchanged.
void market_sort_by(MarketFilter& filter, const MarketColumn& column);
// "next": the following page when the shown page is full; true when the filter changed.
bool market_next_page(MarketFilter& filter, std::size_t lot_count);
// "back": the previous page unless on the first; true when the filter changed.
bool market_previous_page(MarketFilter& filter);

}  // namespace quillfen::market
