// market_error: why a market request failed.
//
// The index is the wire index; text form: the variant name. Each case has the translation
// key that the market screen shows.
#pragma once

#include <cstdint>      // underlying type
#include <string_view>  // translation keys

#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

enum class MarketError : std::uint32_t {
    NoGold = 0,
    NoGood = 1,
    NoBuyer = 2,
    NoSeller = 3,
    GeneralError = 4
};
QUILLFEN_ENUM(MarketError, NoGold, NoGood, NoBuyer, NoSeller, GeneralError)

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The translation key of the failure ("market.no_gold" ... "market.general").
std::string_view translation_key(MarketError error);

}  // namespace quillfen
