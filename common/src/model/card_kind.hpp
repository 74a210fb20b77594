// card_kind: the eleven kinds a card can belong to.
//
// The index is the wire index. Text form: the variant name; display form: the name in
// Title case, which for every kind is the name itself. Special and Hero switch off the
// rarity scaling of a card's numbers.
#pragma once

#include <cstdint>      // underlying type
#include <string_view>  // names

#include "wire/enum_set.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

enum class CardKind : std::uint8_t {
    Special = 0,
    Demon = 1,
    Human = 2,
    Orc = 3,
    Dragon = 4,
    Magical = 5,
    Peasant = 6,
    Royal = 7,
    Dead = 8,
    Elf = 9,
    Hero = 10,
};
QUILLFEN_ENUM(CardKind, Special, Demon, Human, Orc, Dragon, Magical, Peasant, Royal, Dead, Elf, Hero)

// The kinds of one card, in ascending order; encoded and printed as a set.
using CardKinds = wire::EnumSet<CardKind, wire_enum_names(CardKind{}).size()>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The display form: the kind's name ("Demon", "Peasant").
std::string_view display(CardKind kind);

// True when the kinds contain Special or Hero, which switch off rarity scaling.
bool is_unscaled(const CardKinds& kinds);

}  // namespace quillfen
