// card_effect: a card's effect, one of 29 variants, and the effect line of a card face.
//
// Each variant is one struct in `card_effect`; the variant index is the wire tag and the
// fields are in wire order. Text form: the tuple form, Name(a, b). The effect text scales
// some numbers by the card's rarity unless its kinds contain Special or Hero.
#pragma once

#include <cstdint>  // counts and amounts
#include <string>   // card keys, texts
#include <variant>  // the variant

#include "model/card_kind.hpp"
#include "model/rarity.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The payloads: a count is a number of cards, an amount attack or debuff points, a percent
// a chance (25 for 25 %), a card a catalogue key.
namespace card_effect {

// Wire tag 0.
struct ReturnEnemyPlayedCardsToDeck {
    std::uint64_t count = 0;
    bool operator==(const ReturnEnemyPlayedCardsToDeck&) const = default;
    QUILLFEN_TUPLE_FIELDS(ReturnEnemyPlayedCardsToDeck, count)
};

// Wire tag 1.
struct ReturnEnemyHandCardsToDeck {
    std::uint64_t count = 0;
    bool operator==(const ReturnEnemyHandCardsToDeck&) const = default;
    QUILLFEN_TUPLE_FIELDS(ReturnEnemyHandCardsToDeck, count)
};

// Wire tag 2.
struct ExchangeEnemyPlayedCard {
    bool operator==(const ExchangeEnemyPlayedCard&) const = default;
    QUILLFEN_UNIT(ExchangeEnemyPlayedCard)
};

// Wire tag 3.
struct StealEnemyHandCard {
    bool operator==(const StealEnemyHandCard&) const = default;
    QUILLFEN_UNIT(StealEnemyHandCard)
};

// Wire tag 4.
struct StealEnemyDeckCard {
    bool operator==(const StealEnemyDeckCard&) const = default;
    QUILLFEN_UNIT(StealEnemyDeckCard)
};

// Wire tag 5.
struct BuffAttackName {
    std::string card;
    std::int64_t amount = 0;
    bool operator==(const BuffAttackName&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffAttackName, card, amount)
};

// Wire tag 6.
struct BuffAttackSameKind {
    std::int64_t amount = 0;
    bool operator==(const BuffAttackSameKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffAttackSameKind, amount)
};

// Wire tag 7.
struct BuffDebuffSameKind {
    std::int64_t amount = 0;
    bool operator==(const BuffDebuffSameKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffDebuffSameKind, amount)
};

// Wire tag 8.
struct BuffAttackRandomCards {
    std::uint64_t count = 0;
    std::int64_t amount = 0;
    bool operator==(const BuffAttackRandomCards&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffAttackRandomCards, count, amount)
};

// Wire tag 9.
struct BuffDebuffRandomCards {
    std::uint64_t count = 0;
    std::int64_t amount = 0;
    bool operator==(const BuffDebuffRandomCards&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffDebuffRandomCards, count, amount)
};

// Wire tag 10.
struct BuffSelfAttackByTotalDebuff {
    float factor = 0;
    bool operator==(const BuffSelfAttackByTotalDebuff&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfAttackByTotalDebuff, factor)
};

// Wire tag 11.
struct BuffSelfDebuffByTotalAttack {
    float factor = 0;
    bool operator==(const BuffSelfDebuffByTotalAttack&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfDebuffByTotalAttack, factor)
};

// Wire tag 12.
struct DrawCardsFromDeck {
    std::uint64_t count = 0;
    bool operator==(const DrawCardsFromDeck&) const = default;
    QUILLFEN_TUPLE_FIELDS(DrawCardsFromDeck, count)
};

// Wire tag 13.
struct StealAndPlayEnemyHandCard {
    bool operator==(const StealAndPlayEnemyHandCard&) const = default;
    QUILLFEN_UNIT(StealAndPlayEnemyHandCard)
};

// Wire tag 14.
struct StealAndPlayEnemyDeckCard {
    bool operator==(const StealAndPlayEnemyDeckCard&) const = default;
    QUILLFEN_UNIT(StealAndPlayEnemyDeckCard)
};

// Wire tag 15.
struct SummonCard {
    std::string card;
    bool operator==(const SummonCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(SummonCard, card)
};

// Wire tag 16.
struct ChanceSummonCard {
    std::string card;
    float percent = 0;
    bool operator==(const ChanceSummonCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChanceSummonCard, card, percent)
};

// Wire tag 17.
struct ChanceBuffAttackKind {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    float percent = 0;
    bool operator==(const ChanceBuffAttackKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChanceBuffAttackKind, kind, amount, percent)
};

// Wire tag 18.
struct ChanceBuffDebuffKind {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    float percent = 0;
    bool operator==(const ChanceBuffDebuffKind&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChanceBuffDebuffKind, kind, amount, percent)
};

// Wire tag 19.
struct BuffSelfAttackPerKindOnTable {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    bool operator==(const BuffSelfAttackPerKindOnTable&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfAttackPerKindOnTable, kind, amount)
};

// Wire tag 20.
struct BuffSelfDebuffPerKindOnTable {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    bool operator==(const BuffSelfDebuffPerKindOnTable&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfDebuffPerKindOnTable, kind, amount)
};

// Wire tag 21.
struct BuffSelfAttackPerKindOnEnemySide {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    bool operator==(const BuffSelfAttackPerKindOnEnemySide&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfAttackPerKindOnEnemySide, kind, amount)
};

// Wire tag 22.
struct BuffSelfDebuffPerKindOnEnemySide {
    CardKind kind = CardKind::Special;
    std::int64_t amount = 0;
    bool operator==(const BuffSelfDebuffPerKindOnEnemySide&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfDebuffPerKindOnEnemySide, kind, amount)
};

// Wire tag 23.
struct BuffSelfAttackPerEnemyCard {
    std::int64_t amount = 0;
    bool operator==(const BuffSelfAttackPerEnemyCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfAttackPerEnemyCard, amount)
};

// Wire tag 24.
struct BuffSelfDebuffPerEnemyCard {
    std::int64_t amount = 0;
    bool operator==(const BuffSelfDebuffPerEnemyCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(BuffSelfDebuffPerEnemyCard, amount)
};

// Wire tag 25.
struct ChanceBuffSelfAttack {
    std::int64_t amount = 0;
    float percent = 0;
    bool operator==(const ChanceBuffSelfAttack&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChanceBuffSelfAttack, amount, percent)
};

// Wire tag 26.
struct ChanceBuffSelfDebuff {
    std::int64_t amount = 0;
    float percent = 0;
    bool operator==(const ChanceBuffSelfDebuff&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChanceBuffSelfDebuff, amount, percent)
};

// Wire tag 27.
struct ChanceChangeRandomCardRarity {
    Rarity rarity = Rarity::Normal;
    float percent = 0;
    bool operator==(const ChanceChangeRandomCardRarity&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChanceChangeRandomCardRarity, rarity, percent)
};

// Wire tag 28.
struct MultiplyBank {
    float factor = 0;
    bool operator==(const MultiplyBank&) const = default;
    QUILLFEN_TUPLE_FIELDS(MultiplyBank, factor)
};

}  // namespace card_effect

struct CardEffect
    : std::variant<card_effect::ReturnEnemyPlayedCardsToDeck, card_effect::ReturnEnemyHandCardsToDeck,
                   card_effect::ExchangeEnemyPlayedCard, card_effect::StealEnemyHandCard,
                   card_effect::StealEnemyDeckCard, card_effect::BuffAttackName,
                   card_effect::BuffAttackSameKind, card_effect::BuffDebuffSameKind,
                   card_effect::BuffAttackRandomCards, card_effect::BuffDebuffRandomCards,
                   card_effect::BuffSelfAttackByTotalDebuff, card_effect::BuffSelfDebuffByTotalAttack,
                   card_effect::DrawCardsFromDeck, card_effect::StealAndPlayEnemyHandCard,
                   card_effect::StealAndPlayEnemyDeckCard, card_effect::SummonCard,
                   card_effect::ChanceSummonCard, card_effect::ChanceBuffAttackKind,
                   card_effect::ChanceBuffDebuffKind, card_effect::BuffSelfAttackPerKindOnTable,
                   card_effect::BuffSelfDebuffPerKindOnTable, card_effect::BuffSelfAttackPerKindOnEnemySide,
                   card_effect::BuffSelfDebuffPerKindOnEnemySide, card_effect::BuffSelfAttackPerEnemyCard,
                   card_effect::BuffSelfDebuffPerEnemyCard, card_effect::ChanceBuffSelfAttack,
                   card_effect::ChanceBuffSelfDebuff, card_effect::ChanceChangeRandomCardRarity,
                   card_effect::MultiplyBank> {
    QUILLFEN_VARIANT(CardEffect)

    // The effect's line on the face of a card of this rarity and these kinds.
    std::string get_text(Rarity rarity, const CardKinds& kinds) const;
};

}  // namespace quillfen
