/*
 * Checks effects, their triggers and round abilities in two separate forms: the sentence shown to
 * a player, which depends on the card's rarity and kinds, and the wire bytes with the debug text,
 * which depend on the value alone. The tables pair one value with its exact expected output, so
 * line breaks, rounding and number formatting all count. On the wire an effect or ability is its
 * variant index followed by its fields, which makes variant order part of the format. Inputs one
 * past the last index pin the size of each type.
 */
#include "model/card_effect.hpp"

#include <gtest/gtest.h>

#include "model/effect_trigger.hpp"
#include "model/round_ability.hpp"
#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace ce = card_effect;
namespace ra = round_ability;

// One row is an effect, the rarity and kinds of the card that carries it, and the exact text
// expected, newlines included.
struct TextCase {
    CardEffect effect;
    Rarity rarity;
    CardKinds kinds;
    const char* text;
};

TEST(CardEffect, TextsScaleByRarityRules) {
    const CardKinds none;
    const CardKinds hero{CardKind::Hero};
    // The rows separate rules that agree on easy numbers. Base 3 on a Rare card is 4.5 before
    // rounding: the factor rule cuts it to 4, the soft rule rounds it to 5, and the hard rule
    // doubles to 6. The plus sign is fixed text, hence "+-4". 16777217 is 2^24 + 1, which a 32-bit
    // float cannot hold, so it becomes 16777216 even at factor 1. For the bank, 1.5 x 1.4 lands
    // just under 2.1 in floats and is cut to 2.09. Hero or Special among the kinds switches
    // scaling off.
    const TextCase cases[] = {
        {ce::ReturnEnemyPlayedCardsToDeck{2}, Rarity::Legendary, none,
         "Return 2 random enemy\nplayed card to deck"},
        {ce::ExchangeEnemyPlayedCard{}, Rarity::Rare, none, "Exchange with random\nenemy played card"},
        {ce::BuffAttackName{"fire_imp", 3}, Rarity::Epic, none, "Buff all fire_imp\n+3 attack each"},
        // factor rule: through a 32-bit float, truncated toward zero
        {ce::BuffAttackSameKind{5}, Rarity::Legendary, none, "Buff same card type\nfor +15 attack each"},
        {ce::BuffAttackSameKind{5}, Rarity::Legendary, hero, "Buff same card type\nfor +5 attack each"},
        {ce::BuffDebuffSameKind{3}, Rarity::Rare, none, "Buff same card type\nfor +4 debuff each"},
        {ce::BuffDebuffSameKind{-3}, Rarity::Rare, none, "Buff same card type\nfor +-4 debuff each"},
        {ce::BuffAttackSameKind{16777217}, Rarity::Normal, none,
         "Buff same card type\nfor +16777216 attack each"},
        // soft rule: 1, 1.5, 2, 3 rounded half away from zero; counts never scale
        {ce::BuffAttackRandomCards{2, 3}, Rarity::Rare, none, "Buff 2 random cards\n+5 attack each"},
        {ce::BuffDebuffRandomCards{2, 3},
         Rarity::Epic,
         {CardKind::Special},
         "Buff 2 random cards\n+3 debuff each"},
        {ce::ChanceBuffAttackKind{CardKind::Demon, 3, 25.0f}, Rarity::Legendary, none,
         "25% chance to buff\nDemon +9 attack each"},
        {ce::BuffSelfDebuffPerKindOnEnemySide{CardKind::Peasant, 3}, Rarity::Rare, none,
         "Buff self +5 debuff for\neach Peasant on enemy side"},
        // hard rule: 1, 2, 3, 4; the percent is not scaled
        {ce::ChanceBuffSelfAttack{3, 25.0f}, Rarity::Rare, none, "25% chance to\nbuff self +6 attack"},
        {ce::ChanceBuffSelfDebuff{3, 12.5f}, Rarity::Legendary, none,
         "12.5% chance to\nbuff self +12 debuff"},
        // never scaled
        {ce::BuffSelfAttackPerEnemyCard{3}, Rarity::Legendary, none,
         "Buff self +3 attack for\neach card on enemy side"},
        {ce::BuffSelfAttackByTotalDebuff{0.5f}, Rarity::Legendary, none,
         "Buff self attack equal\nto your total debuff x 0.5"},
        {ce::DrawCardsFromDeck{1}, Rarity::Epic, none, "Draw 1 cards from your\ndeck"},
        // summons: quoted key, and Title case with the percent scaled as a float
        {ce::SummonCard{"fire_imp"}, Rarity::Epic, none, "Summon \"fire_imp\""},
        {ce::SummonCard{"a\"b\\"}, Rarity::Normal, none, "Summon \"a\\\"b\\\\\""},
        {ce::ChanceSummonCard{"fire_imp", 10.0f}, Rarity::Epic, none, "20% chance to\nsummon Fire Imp"},
        {ce::ChanceSummonCard{"fire_imp", 5.0f}, Rarity::Rare, none, "7.5% chance to\nsummon Fire Imp"},
        {ce::ChanceChangeRandomCardRarity{Rarity::Epic, 5.0f}, Rarity::Legendary, none,
         "5% chance to change\nrandom card rarity to\nepic and trigger it"},
        // bank rule: 1.0, 1.2, 1.4, 1.6, cut to two decimals
        {ce::MultiplyBank{1.5f}, Rarity::Normal, none, "Multiply bank by 1.5"},
        {ce::MultiplyBank{1.5f}, Rarity::Rare, none, "Multiply bank by 1.8"},
        {ce::MultiplyBank{1.5f}, Rarity::Epic, none, "Multiply bank by 2.09"},
        {ce::MultiplyBank{1.5f}, Rarity::Legendary, none, "Multiply bank by 2.4"},
        {ce::MultiplyBank{2.0f}, Rarity::Normal, none, "Multiply bank by 2"},
        {ce::MultiplyBank{1.5f}, Rarity::Epic, hero, "Multiply bank by 1.5"},
    };
    // The debug form of the effect is printed on failure because many rows share the same variant
    // or sentence.
    for (const auto& c : cases)
        EXPECT_EQ(c.effect.get_text(c.rarity, c.kinds), c.text) << wire::to_text(c.effect);
}

TEST(CardEffect, NonFiniteNumbersNeverTrap) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinity times the Rare factor is still infinity, and it must pass through the cut to two
    // decimals and print as a word.
    EXPECT_EQ(CardEffect{ce::MultiplyBank{inf}}.get_text(Rarity::Rare, {}), "Multiply bank by inf");
    // The outer parentheses are needed: the preprocessor would take the comma inside the braces as
    // a macro argument separator.
    EXPECT_EQ((CardEffect{ce::ChanceSummonCard{"x", nan}}.get_text(Rarity::Epic, {})),
              "NaN% chance to\nsummon X");
    // Here the input is finite and the scaling overflows: 3e38 x 1.6 is 4.8e38, above the float
    // maximum of about 3.4e38.
    EXPECT_EQ(CardEffect{ce::MultiplyBank{3e38f}}.get_text(Rarity::Legendary, {}), "Multiply bank by inf");
}

TEST(CardEffect, WireTagsAndTextForms) {
    // After the index byte, signed amounts are zigzagged, so 3 is sent as 6, while the card count
    // 2 stays 2. Floats take four little-endian bytes: 25.0 is 0x41C80000, sent as 0, 0, 0xC8,
    // 0x41. An effect without fields is the index byte alone. The debug text keeps "25.0", unlike
    // the player text, which prints "25".
    const std::tuple<CardEffect, Bytes, const char*> cases[] = {
        {ce::ReturnEnemyPlayedCardsToDeck{2}, {0, 2}, "ReturnEnemyPlayedCardsToDeck(2)"},
        {ce::StealAndPlayEnemyDeckCard{}, {14}, "StealAndPlayEnemyDeckCard"},
        {ce::SummonCard{"ab"}, {15, 2, 'a', 'b'}, "SummonCard(\"ab\")"},
        {ce::ChanceBuffAttackKind{CardKind::Demon, 3, 25.0f},
         {17, 1, 6, 0, 0, 0xC8, 0x41},
         "ChanceBuffAttackKind(Demon, 3, 25.0)"},
        {ce::ChanceChangeRandomCardRarity{Rarity::Epic, 5.0f},
         {27, 2, 0, 0, 0xA0, 0x40},
         "ChanceChangeRandomCardRarity(Epic, 5.0)"},
        {ce::MultiplyBank{1.5f}, {28, 0, 0, 0xC0, 0x3F}, "MultiplyBank(1.5)"},
    };
    for (const auto& [effect, bytes, text] : cases) {
        EXPECT_EQ(wire::encode(effect), bytes);
        EXPECT_EQ(wire::decode<CardEffect>(bytes).value(), effect);
        EXPECT_EQ(wire::to_text(effect), text);
    }
    // A bad index is reported under the type that owns it, so a wrong kind or rarity inside an
    // effect is not blamed on CardEffect. UnexpectedEnd counts the bytes still needed: a float
    // needs four and two are present, which gives 2.
    const std::pair<Bytes, wire::WireError> errors[] = {
        {{29}, wire::UnexpectedVariant{"CardEffect", 0, 28, 29}},
        {{17, 11, 6, 0, 0, 0, 0}, wire::UnexpectedVariant{"CardKind", 0, 10, 11}},
        {{27, 4, 0, 0, 0, 0}, wire::UnexpectedVariant{"Rarity", 0, 3, 4}},
        {{28, 0, 0}, wire::UnexpectedEnd{2}},
        {{15, 1, 0x80}, wire::Utf8{0, 1}},
    };
    for (const auto& [bytes, error] : errors)
        EXPECT_EQ(wire::decode<CardEffect>(bytes).error(), error) << wire::to_text(error);
}

TEST(EffectTrigger, TextsAndRange) {
    // Row order matters here, since the loop takes the position in the table as the expected wire
    // index.
    const std::pair<EffectTrigger, const char*> cases[] = {
        {EffectTrigger::OnPlay, "On play"},
        {EffectTrigger::OnEnemyPlay, "On enemy play"},
        {EffectTrigger::EachTurn, "Each turn"},
        {EffectTrigger::OnTouch, "On touch"},
        {EffectTrigger::OnRoundStart, "On round start"},
        {EffectTrigger::EachTurnCalculate, "Each turn calculate"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(get_text(cases[i].first), cases[i].second);
        EXPECT_EQ(wire::encode(cases[i].first), Bytes{static_cast<std::uint8_t>(i)});
    }
    EXPECT_EQ(wire::decode<EffectTrigger>(Bytes{6}).error(),
              (wire::WireError{wire::UnexpectedVariant{"EffectTrigger", 0, 5, 6}}));
}

TEST(RoundAbility, KeysBytesAndTextForms) {
    // 300 does not fit the one-byte form, so it becomes the marker 0xFB and 0x012C in
    // little-endian order. Tier -3 zigzags to 5. The summon row nests a pair: score 3 as 6, then
    // the key with its length, then rarity index 1.
    const std::tuple<RoundAbility, Bytes, const char*> cases[] = {
        {ra::BuffAttackRandomCard{-2}, {0, 3}, "BuffAttackRandomCard(-2)"},
        {ra::BuffDebuffKind{CardKind::Elf, 4}, {3, 9, 8}, "BuffDebuffKind(Elf, 4)"},
        {ra::MultiplyBank{2.5f}, {4, 0, 0, 0x20, 0x40}, "MultiplyBank(2.5)"},
        {ra::MultiplyBank{2.0f}, {4, 0, 0, 0, 0x40}, "MultiplyBank(2.0)"},
        {ra::ReduceDecks{300}, {7, 0xFB, 0x2C, 0x01}, "ReduceDecks(300)"},
        {ra::BuffAttackTier{Tier{-3}, 2}, {8, 5, 4}, "BuffAttackTier(Tier(-3), 2)"},
        {ra::SummonCardIfScoreReached{3, {"ab", Rarity::Rare}},
         {13, 6, 2, 'a', 'b', 1},
         "SummonCardIfScoreReached(3, (\"ab\", Rare))"},
    };
    for (const auto& [ability, bytes, text] : cases) {
        EXPECT_EQ(wire::encode(ability), bytes);
        EXPECT_EQ(wire::decode<RoundAbility>(bytes).value(), ability);
        EXPECT_EQ(wire::to_text(ability), text);
        // The translation key must equal the variant name, which is the debug text up to its first
        // parenthesis. Renaming a variant in one place only breaks this check.
        const std::string_view key = ability.get_trans_base_key();
        EXPECT_EQ(std::string_view{text}.substr(0, std::string_view{text}.find('(')), key);
    }
    // This variant is not in the table, so its key is compared with a literal.
    EXPECT_EQ((RoundAbility{ra::DrawCardsIfScoreReached{5, 1}}.get_trans_base_key()),
              "DrawCardsIfScoreReached");
    EXPECT_EQ(wire::decode<RoundAbility>(Bytes{14}).error(),
              (wire::WireError{wire::UnexpectedVariant{"RoundAbility", 0, 13, 14}}));
}

}  // namespace
}  // namespace quillfen
