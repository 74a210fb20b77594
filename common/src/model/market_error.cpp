/*
 * Picks a fixed translation key for each market failure.
 */
#include "model/market_error.hpp"

namespace quillfen {

std::string_view translation_key(MarketError error) {
    switch (error) {
        case MarketError::NoGold:
            return "market.no_gold";
        case MarketError::NoGood:
            return "market.no_good";
        case MarketError::NoBuyer:
            return "market.no_buyer";
        case MarketError::NoSeller:
            return "market.no_seller";
        case MarketError::GeneralError:
            return "market.general";
    }
    // Reached only by a value outside the enumerators, which then reads as the general failure.
    return "market.general";
}

}  // namespace quillfen
