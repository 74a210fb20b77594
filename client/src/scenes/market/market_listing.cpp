/*
 * Changes a MarketFilter in place for title clicks and page buttons; the page functions report
 * whether it changed, so the caller can skip asking for an unchanged listing.
 */
#include "scenes/market/market_listing.hpp"

#include <limits>  // the last page

namespace quillfen::market {

void market_sort_by(MarketFilter& filter, const MarketColumn& column) {
    filter.sort = column.sort;
    filter.dir = filter.dir == SortDirection::Desc ? SortDirection::Asc : SortDirection::Desc;
}

bool market_next_page(MarketFilter& filter, std::size_t lot_count) {
    // At the largest page number ++ would wrap round to page 0.
    if (lot_count != kMarketPageSize || filter.page == std::numeric_limits<std::uint64_t>::max())
        return false;
    ++filter.page;
    return true;
}

bool market_previous_page(MarketFilter& filter) {
    if (filter.page == 0)
        return false;
    --filter.page;
    return true;
}

}  // namespace quillfen::market
