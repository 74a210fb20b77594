// rarity: the four grades of a card, which scale its numbers and choose its colours.
//
// Ordered Normal < Rare < Epic < Legendary (the enum's own comparison); the index is the
// wire index. Text form: the variant name; display form: the lower-case word, which is
// also the rarity part of card-face texture keys.
#pragma once

#include <cstdint>      // underlying type, scaled values
#include <string_view>  // names

#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

enum class Rarity : std::uint8_t { Normal = 0, Rare = 1, Epic = 2, Legendary = 3 };
QUILLFEN_ENUM(Rarity, Normal, Rare, Epic, Legendary)

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The display form: "normal", "rare", "epic", "legendary".
std::string_view display(Rarity rarity);

// The scaling of a card's attack and debuff: n times 1, 2, 3 or 4 in 64-bit floats,
// rounded half away from zero and clamped to the i64 range (Normal returns n untouched).
std::int64_t scale(Rarity rarity, std::int64_t n);

// The soft scaling of effect numbers: n times 1, 1.5, 2 or 3 in 32-bit floats, rounded
// half away from zero and clamped to the i64 range (Normal returns n untouched).
std::int64_t score_scale_soft(Rarity rarity, std::int64_t n);

// The soft factor applied in 32-bit floats: x times 1, 1.5, 2 (as x + x) or 3, unrounded.
float soft_product(Rarity rarity, float x);

}  // namespace quillfen
