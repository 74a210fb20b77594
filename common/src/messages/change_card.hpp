// change_card: a change of one card's numbers or rarity during a match.
//
// A tagged variant whose index is its wire index. The match applies it to the named card:
// ModifyAttack / ModifyDeBuff add to the bonus, SetAttack / SetDeBuff set base and bonus,
// ChangeRarity sets the rarity. Text form ModifyAttack(3), SetAttack(5, 2).
#pragma once

#include <cstdint>  // the values
#include <variant>  // the variant

#include "model/rarity.hpp"
#include "wire/fields.hpp"

namespace quillfen {

namespace change_card {

// Adds the value to the attack bonus.
struct ModifyAttack {
    std::int64_t value = 0;
    bool operator==(const ModifyAttack&) const = default;
    QUILLFEN_TUPLE_FIELDS(ModifyAttack, value)
};

// Adds the value to the debuff bonus.
struct ModifyDeBuff {
    std::int64_t value = 0;
    bool operator==(const ModifyDeBuff&) const = default;
    QUILLFEN_TUPLE_FIELDS(ModifyDeBuff, value)
};

// Sets the base attack and the attack bonus.
struct SetAttack {
    std::int64_t attack = 0;
    std::int64_t bonus = 0;
    bool operator==(const SetAttack&) const = default;
    QUILLFEN_TUPLE_FIELDS(SetAttack, attack, bonus)
};

// Sets the base debuff and the debuff bonus.
struct SetDeBuff {
    std::int64_t debuff = 0;
    std::int64_t bonus = 0;
    bool operator==(const SetDeBuff&) const = default;
    QUILLFEN_TUPLE_FIELDS(SetDeBuff, debuff, bonus)
};

// Sets the rarity.
struct ChangeRarity {
    Rarity rarity = Rarity::Normal;
    bool operator==(const ChangeRarity&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChangeRarity, rarity)
};

}  // namespace change_card

struct ChangeCard : std::variant<change_card::ModifyAttack, change_card::ModifyDeBuff, change_card::SetAttack,
                                 change_card::SetDeBuff, change_card::ChangeRarity> {
    QUILLFEN_VARIANT(ChangeCard)
};

}  // namespace quillfen
