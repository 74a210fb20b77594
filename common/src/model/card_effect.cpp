/*
 * Builds the effect line printed on a card face. get_text passes a copy of the effect through
 * scaled, which adjusts its numbers for the rarity, and then lets Texts pick the wording by
 * variant. The stored effect is never written, so repeated calls do not compound the scaling.
 * Scaling and wording are two separate visitors, so a change to a payload struct may concern both.
 */
#include "model/card_effect.hpp"

#include <fmt/format.h>  // effect texts

#include <cmath>        // truncation
#include <type_traits>  // alternative dispatch

#include "lib/case_conversion.hpp"
#include "model/numbers.hpp"
#include "wire/text_form.hpp"

namespace quillfen {

namespace {

namespace ce = card_effect;

// Amounts of the same-kind buffs: through a 32-bit float times 1, 1.5, 2 or 3, truncated
// toward zero (even Normal passes through the float).
std::int64_t factor_scaled(Rarity rarity, std::int64_t amount) {
    // The fraction lives only until the cut: with a factor of 1.5, an amount of 5 becomes 7.5 and
    // prints as 7. Past 16777216 a 32-bit float cannot hold every whole number, so 16777217 turns
    // into 16777216 even at factor 1.
    return saturating_i64(soft_product(rarity, static_cast<float>(amount)));
}

// The bank factor times 1.0, 1.2, 1.4 or 1.6, cut (not rounded) to two decimals.
float bank_scaled(Rarity rarity, float factor) {
    // Stays 1.0 for a rarity value outside the four cases, which leaves only the cut to two
    // decimals.
    float by = 1.0f;
    switch (rarity) {
        case Rarity::Normal:
            by = 1.0f;
            break;
        case Rarity::Rare:
            by = 1.2f;
            break;
        case Rarity::Epic:
            by = 1.4f;
            break;
        case Rarity::Legendary:
            by = 1.6f;
            break;
    }
    const float product = factor * by;
    // Moving two decimals in front of the point lets trunc drop the rest: 1.33 at Epic gives about
    // 1.862, then 186.2, then 186, and 1.86 is returned. Normal is cut too, so 1.259 becomes 1.25.
    const float hundredths = std::trunc(product * 100.0f);
    return hundredths / 100.0f;
}

// Scales the marked numbers of a copy of the effect; kinds with Special or Hero keep it as is.
CardEffect scaled(const CardEffect& effect, Rarity rarity, const CardKinds& kinds) {
    CardEffect e = effect;
    // Tested before the visit, so such a card skips even the pass through float and the bank cut.
    if (is_unscaled(kinds))
        return e;
    // The visitor takes the payload by non-const reference and the cast refers to the base part of
    // e, so the assignments land in e itself.
    std::visit(
        [&](auto& v) {
            using V = std::decay_t<decltype(v)>;
            // if constexpr discards the branches that do not fit V, which lets them name fields
            // that other payloads lack. A type listed in no branch, such as BuffAttackName, passes
            // unchanged, and a newly added one compiles without any scaling.
            if constexpr (std::is_same_v<V, ce::BuffAttackSameKind> ||
                          std::is_same_v<V, ce::BuffDebuffSameKind>) {
                v.amount = factor_scaled(rarity, v.amount);
            } else if constexpr (std::is_same_v<V, ce::ChanceSummonCard>) {
                // The only chance that depends on rarity; no other branch touches a percent.
                v.percent = soft_product(rarity, v.percent);
            } else if constexpr (std::is_same_v<V, ce::BuffAttackRandomCards> ||
                                 std::is_same_v<V, ce::BuffDebuffRandomCards> ||
                                 std::is_same_v<V, ce::ChanceBuffAttackKind> ||
                                 std::is_same_v<V, ce::ChanceBuffDebuffKind> ||
                                 std::is_same_v<V, ce::BuffSelfAttackPerKindOnTable> ||
                                 std::is_same_v<V, ce::BuffSelfDebuffPerKindOnTable> ||
                                 std::is_same_v<V, ce::BuffSelfAttackPerKindOnEnemySide> ||
                                 std::is_same_v<V, ce::BuffSelfDebuffPerKindOnEnemySide>) {
                // Only the amount changes here: the card count of the random buffs and the percent
                // of the chance buffs keep their base values.
                v.amount = score_scale_soft(rarity, v.amount);
            } else if constexpr (std::is_same_v<V, ce::ChanceBuffSelfAttack> ||
                                 std::is_same_v<V, ce::ChanceBuffSelfDebuff>) {
                v.amount = scale(rarity, v.amount);
            } else if constexpr (std::is_same_v<V, ce::MultiplyBank>) {
                v.factor = bank_scaled(rarity, v.factor);
            }
        },
        static_cast<CardEffect::wire_variant&>(e));
    return e;
}

std::string quoted(const std::string& text) {
    std::string out;
    wire::append_quoted(out, text);
    return out;
}

// One overload for each payload type. std::visit needs a match for every alternative, so a new
// variant without an overload here fails to compile.
struct Texts {
    std::string operator()(const ce::ReturnEnemyPlayedCardsToDeck& v) const {
        return fmt::format("Return {} random enemy\nplayed card to deck", v.count);
    }
    std::string operator()(const ce::ReturnEnemyHandCardsToDeck& v) const {
        return fmt::format("Return {} random enemy\nhand card to deck", v.count);
    }
    std::string operator()(const ce::ExchangeEnemyPlayedCard&) const {
        return "Exchange with random\nenemy played card";
    }
    std::string operator()(const ce::StealEnemyHandCard&) const {
        return "Steal random enemy\ncard from hand";
    }
    std::string operator()(const ce::StealEnemyDeckCard&) const {
        return "Steal random enemy\ncard from deck";
    }
    // The amount prints as stored at any rarity, since scaled has no branch for this type.
    std::string operator()(const ce::BuffAttackName& v) const {
        return fmt::format("Buff all {}\n+{} attack each", v.card, v.amount);
    }
    std::string operator()(const ce::BuffAttackSameKind& v) const {
        return fmt::format("Buff same card type\nfor +{} attack each", v.amount);
    }
    std::string operator()(const ce::BuffDebuffSameKind& v) const {
        return fmt::format("Buff same card type\nfor +{} debuff each", v.amount);
    }
    std::string operator()(const ce::BuffAttackRandomCards& v) const {
        return fmt::format("Buff {} random cards\n+{} attack each", v.count, v.amount);
    }
    std::string operator()(const ce::BuffDebuffRandomCards& v) const {
        return fmt::format("Buff {} random cards\n+{} debuff each", v.count, v.amount);
    }
    std::string operator()(const ce::BuffSelfAttackByTotalDebuff& v) const {
        return fmt::format("Buff self attack equal\nto your total debuff x {}", display_number(v.factor));
    }
    std::string operator()(const ce::BuffSelfDebuffByTotalAttack& v) const {
        return fmt::format("Buff self debuff equal\nto your total attack x {}", display_number(v.factor));
    }
    std::string operator()(const ce::DrawCardsFromDeck& v) const {
        return fmt::format("Draw {} cards from your\ndeck", v.count);
    }
    std::string operator()(const ce::StealAndPlayEnemyHandCard&) const {
        return "Steal random enemy card\nfrom hand and play it";
    }
    std::string operator()(const ce::StealAndPlayEnemyDeckCard&) const {
        return "Steal random enemy card\nfrom deck and play it";
    }
    // The key goes through quoted here, while the chance variant below shows it in title case.
    std::string operator()(const ce::SummonCard& v) const { return "Summon " + quoted(v.card); }
    std::string operator()(const ce::ChanceSummonCard& v) const {
        return fmt::format("{}% chance to\nsummon {}", display_number(v.percent), to_title_case(v.card));
    }
    // The arguments follow the wording, not the field order: percent is the last field but fills
    // the first placeholder.
    std::string operator()(const ce::ChanceBuffAttackKind& v) const {
        return fmt::format("{}% chance to buff\n{} +{} attack each", display_number(v.percent),
                           display(v.kind), v.amount);
    }
    std::string operator()(const ce::ChanceBuffDebuffKind& v) const {
        return fmt::format("{}% chance to buff\n{} +{} debuff each", display_number(v.percent),
                           display(v.kind), v.amount);
    }
    std::string operator()(const ce::BuffSelfAttackPerKindOnTable& v) const {
        return fmt::format("Buff self +{} attack for\neach {} on the table", v.amount, display(v.kind));
    }
    std::string operator()(const ce::BuffSelfDebuffPerKindOnTable& v) const {
        return fmt::format("Buff self +{} debuff for\neach {} on the table", v.amount, display(v.kind));
    }
    std::string operator()(const ce::BuffSelfAttackPerKindOnEnemySide& v) const {
        return fmt::format("Buff self +{} attack for\neach {} on enemy side", v.amount, display(v.kind));
    }
    std::string operator()(const ce::BuffSelfDebuffPerKindOnEnemySide& v) const {
        return fmt::format("Buff self +{} debuff for\neach {} on enemy side", v.amount, display(v.kind));
    }
    // These amounts print unscaled at every rarity, in contrast to the per-kind buffs above.
    std::string operator()(const ce::BuffSelfAttackPerEnemyCard& v) const {
        return fmt::format("Buff self +{} attack for\neach card on enemy side", v.amount);
    }
    std::string operator()(const ce::BuffSelfDebuffPerEnemyCard& v) const {
        return fmt::format("Buff self +{} debuff for\neach card on enemy side", v.amount);
    }
    std::string operator()(const ce::ChanceBuffSelfAttack& v) const {
        return fmt::format("{}% chance to\nbuff self +{} attack", display_number(v.percent), v.amount);
    }
    std::string operator()(const ce::ChanceBuffSelfDebuff& v) const {
        return fmt::format("{}% chance to\nbuff self +{} debuff", display_number(v.percent), v.amount);
    }
    // The rarity shown is the one stored in the payload, not the one given to get_text, and the
    // percent stays unscaled.
    std::string operator()(const ce::ChanceChangeRandomCardRarity& v) const {
        return fmt::format("{}% chance to change\nrandom card rarity to\n{} and trigger it",
                           display_number(v.percent), display(v.rarity));
    }
    std::string operator()(const ce::MultiplyBank& v) const {
        return fmt::format("Multiply bank by {}", display_number(v.factor));
    }
};

}  // namespace

std::string CardEffect::get_text(Rarity rarity, const CardKinds& kinds) const {
    const CardEffect e = scaled(*this, rarity, kinds);
    return std::visit(Texts{}, static_cast<const wire_variant&>(e));
}

}  // namespace quillfen
