/*
 * Turns the active variant of a round ability into translation keys and named strings, then merges
 * the strings into the translated description. A visitor picks the values, and both keys come from
 * the ability's own base key. The lookup is a parameter, which keeps the merging independent of
 * the backend; the one-argument overload plugs the backend in.
 */
#include "match/round_ability_text.hpp"

#include <fmt/format.h>  // number forms

#include "lib/log.hpp"             // unfillable descriptions
#include "toolkit/rl_backend.hpp"  // the window's translations

namespace quillfen {

namespace {

namespace ra = round_ability;

std::string key_of(const RoundAbility& ability, std::string_view part) {
    return fmt::format("round_ability.{}.{}", ability.get_trans_base_key(), part);
}

NamedValues kind_bonus(CardKind kind, std::int64_t bonus) {
    // The names "kind" and "bonus" must match the placeholders in the translated descriptions; a
    // negative bonus keeps its minus sign.
    return {{"kind", std::string(display(kind))}, {"bonus", std::to_string(bonus)}};
}

NamedValues tier_bonus(Tier tier, std::int64_t bonus) {
    return {{"tier", display(tier)}, {"bonus", std::to_string(bonus)}};
}

NamedValues bonus(std::int64_t value) {
    return {{"bonus", std::to_string(value)}};
}

NamedValues num(std::uint64_t value) {
    return {{"num", std::to_string(value)}};
}

// The values of one variant.
struct Values {
    // std::visit needs a result for whichever alternative is held, so an alternative that no
    // overload accepts stops the build.
    NamedValues operator()(const ra::BuffAttackRandomCard& a) const { return bonus(a.amount); }
    NamedValues operator()(const ra::BuffDebuffRandomCard& a) const { return bonus(a.amount); }
    NamedValues operator()(const ra::BuffAttackKind& a) const { return kind_bonus(a.kind, a.amount); }
    NamedValues operator()(const ra::BuffDebuffKind& a) const { return kind_bonus(a.kind, a.amount); }
    NamedValues operator()(const ra::MultiplyBank& a) const {
        // Fixed to two decimals, so a factor of 1.5 is shown as 1.50.
        return {{"multiplier", fmt::format("{:.2f}", a.factor)}};
    }
    NamedValues operator()(const ra::DrawCardsToHands& a) const { return num(a.count); }
    NamedValues operator()(const ra::ReduceHands& a) const { return num(a.count); }
    NamedValues operator()(const ra::ReduceDecks& a) const { return num(a.count); }
    NamedValues operator()(const ra::BuffAttackTier& a) const { return tier_bonus(a.tier, a.amount); }
    NamedValues operator()(const ra::BuffDebuffTier& a) const { return tier_bonus(a.tier, a.amount); }
    // The set abilities pass their new value under the name "bonus" too, the same name the buffs
    // use for their amount.
    NamedValues operator()(const ra::SetAttackKind& a) const { return kind_bonus(a.kind, a.value); }
    NamedValues operator()(const ra::SetDebuffKind& a) const { return kind_bonus(a.kind, a.value); }
    NamedValues operator()(const ra::DrawCardsIfScoreReached& a) const {
        return {{"score", std::to_string(a.score)}, {"num", std::to_string(a.count)}};
    }
    NamedValues operator()(const ra::SummonCardIfScoreReached& a) const {
        return {{"score", std::to_string(a.score)},
                {"ty", a.card.first},
                {"rarity", std::string(display(a.card.second))}};
    }
};

}  // namespace

std::string round_ability_title_key(const RoundAbility& ability) {
    return key_of(ability, "title");
}

std::string round_ability_desc_key(const RoundAbility& ability) {
    return key_of(ability, "desc");
}

NamedValues round_ability_values(const RoundAbility& ability) {
    // The cast hands std::visit the variant itself rather than the RoundAbility around it.
    return std::visit(Values{}, static_cast<const RoundAbility::wire_variant&>(ability));
}

RoundAbilityTexts trans_round_ability(const RoundAbility& ability, const TranslationLookup& lookup) {
    RoundAbilityTexts texts{lookup(round_ability_title_key(ability)),
                            lookup(round_ability_desc_key(ability))};
    // An empty result leaves the translated text untouched, so the caller still gets a title and a
    // description.
    if (auto filled = format_named(texts.description, round_ability_values(ability))) {
        texts.description = std::move(*filled);
    } else {
        log::debug("client::app", "Round ability text {} cannot be filled, shown as it is",
                   round_ability_desc_key(ability));
    }
    return texts;
}

RoundAbilityTexts trans_round_ability(const RoundAbility& ability) {
    return trans_round_ability(ability, [](std::string_view key) { return rl().trans(key); });
}

}  // namespace quillfen
