// round_ability: the ability that applies to one round of a match, one of 14 variants.
//
// Each variant is one struct in `round_ability`; the variant index is the wire tag and the
// fields are in wire order. Text form: the tuple form, Name(a, b). Its shown title and
// description are translations keyed by the variant name.
#pragma once

#include <cstdint>      // counts and amounts
#include <string>       // card keys
#include <string_view>  // key bases
#include <utility>      // the summoned card
#include <variant>      // the variant

#include "model/card_kind.hpp"
#include "model/rarity.hpp"
#include "model/tier.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

namespace round_ability {

// Wire tag 0.
struct BuffAttackRandomCard {
    std::int64_t amount = 0;
    bool operator==(const BuffAttackRandomCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffAttackRandomCard, amount)
};

// Wire tag 1.
struct BuffDebuffRandomCard {
    std::int64_t amount = 0;
    bool operator==(const BuffDebuffRandomCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffDebuffRandomCard, amount)
};

// Wire tag 2.
struct BuffAttackKind {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    bool operator==(const BuffAttackKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffAttackKind, kind, amount)
};

// Wire tag 3.
struct BuffDebuffKind {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    bool operator==(const BuffDebuffKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffDebuffKind, kind, amount)
};

// Wire tag 4.
struct MultiplyBank {
    float factor = 0;
    bool operator==(const MultiplyBank&) const = default;
    QUILLFEN_TUPLE_FIELDS(MultiplyBank, factor)
};

// Wire tag 5.
struct DrawCardsToHands {
    std::uint64_t count = 0;
    bool operator==(const DrawCardsToHands&) const = default;
    QUILLFEN_TUPLE_FIELDS(DrawCardsToHands, count)
};

// Wire tag 6.
struct ReduceHands {
    std::uint64_t count = 0;
    bool operator==(const ReduceHands&) const = default;
    QUILLFEN_TUPLE_FIELDS(ReduceHands, count)
};

// Wire tag 7.
struct ReduceDecks {
    std::uint64_t count = 0;
    bool operator==(const ReduceDecks&) const = default;
    QUILLFEN_TUPLE_FIELDS(ReduceDecks, count)
};

// Wire tag 8.
struct BuffAttackTier {
    Tier tier;
    std::int64_t amount = 0;
    bool operator==(const BuffAttackTier&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffAttackTier, tier, amount)
};

// Wire tag 9.
struct BuffDebuffTier {
    Tier tier;
    std::int64_t amount = 0;
    bool operator==(const BuffDebuffTier&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffDebuffTier, tier, amount)
};

// Wire tag 10.
struct SetAttackKind {
    CardKind kind = CardKind::Special;
    std::int64_t value = 0;
    bool operator==(const SetAttackKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(SetAttackKind, kind, value)
};

// Wire tag 11.
struct SetDebuffKind {
    CardKind kind = CardKind::Special;
    std::int64_t value = 0;
    bool operator==(const SetDebuffKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(SetDebuffKind, kind, value)
};

// Wire tag 12.
struct DrawCardsIfScoreReached {
    std::int64_t score = 0;
    std::uint64_t count = 0;
    bool operator==(const DrawCardsIfScoreReached&) const = default;
    QUILLFEN_TUPLE_FIELDS(DrawCardsIfScoreReached, score, count)
};

// Wire tag 13.
struct SummonCardIfScoreReached {
    std::int64_t score = 0;
    std::pair<std::string, Rarity> card;
    bool operator==(const SummonCardIfScoreReached&) const = default;
    QUILLFEN_TUPLE_FIELDS(SummonCardIfScoreReached, score, card)
};

}  // namespace round_ability

struct RoundAbility
    : std::variant<round_ability::BuffAttackRandomCard, round_ability::BuffDebuffRandomCard,
                   round_ability::BuffAttackKind, round_ability::BuffDebuffKind, round_ability::MultiplyBank,
                   round_ability::DrawCardsToHands, round_ability::ReduceHands, round_ability::ReduceDecks,
                   round_ability::BuffAttackTier, round_ability::BuffDebuffTier, round_ability::SetAttackKind,
                   round_ability::SetDebuffKind, round_ability::DrawCardsIfScoreReached,
                   round_ability::SummonCardIfScoreReached> {
    QUILLFEN_VARIANT(RoundAbility)

    // The variant's name ("MultiplyBank"), the base of "round_ability.<base>.title"/".desc".
    std::string_view get_trans_base_key() const;
};

}  // namespace quillfen
