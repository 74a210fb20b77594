// tier: the small signed grade of cards and craft items.
//
// On the wire the signed 16-bit number; text form Tier(n); display form the number in
// decimal with a leading "-" when negative.
#pragma once

#include <compare>  // ordering
#include <cstdint>  // the number
#include <string>   // display form

#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Tier {
    std::int16_t value = 0;

    auto operator<=>(const Tier&) const = default;
    bool operator==(const Tier&) const = default;

    QUILLFEN_TUPLE_FIELDS(Tier, value)
};

// The display form: "-3", "0", "12".
inline std::string display(Tier tier) {
    return std::to_string(tier.value);
}

}  // namespace quillfen
