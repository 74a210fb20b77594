/*
 * Checks how the title and description of a round ability are built from translation templates.
 * Each test wraps a small map of keys and texts as a translation lookup and passes it, with an
 * ability, to trans_round_ability. The tests then compare the returned title and description with
 * the expected text. They cover filled placeholders, templates that can't be filled, missing keys
 * and titles that contain braces.
 */
#include "match/round_ability_text.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quillfen {
namespace {

namespace ra = round_ability;

using Texts = std::map<std::string, std::string, std::less<>>;

// The returned lookup keeps a reference to the map, so the map must outlive it. A key that isn't
// found comes back as its own text. The transparent std::less<> lets find take the string_view
// without building a string.
TranslationLookup lookup_in(const Texts& texts) {
    return [&texts](std::string_view key) {
        const auto found = texts.find(key);
        return found == texts.end() ? std::string(key) : found->second;
    };
}

// The description of the ability from the template, titled "T".
RoundAbilityTexts texts_of(const RoundAbility& ability, std::string_view base, std::string templ) {
    // The base name is part of both keys: "ReduceHands" gives round_ability.ReduceHands.desc. A
    // wrong base in a case would show the bare keys instead of the filled template.
    const Texts texts = {{fmt::format("round_ability.{}.title", base), "T"},
                         {fmt::format("round_ability.{}.desc", base), std::move(templ)}};
    return trans_round_ability(ability, lookup_in(texts));
}

TEST(RoundAbilityText, EachAbilityFillsItsOwnPlaceholders) {
    struct Case {
        RoundAbility ability;
        std::string_view base;
        std::string templ;
        std::string description;
    };
    // The wide figures are the ends of the 64-bit ranges. The lowest signed value is written as a
    // subtraction because its positive digits don't fit a signed literal.
    const std::vector<Case> cases = {
        {ra::BuffAttackRandomCard{4}, "BuffAttackRandomCard", "+{bonus}", "+4"},
        {ra::BuffDebuffRandomCard{-2}, "BuffDebuffRandomCard", "{bonus}", "-2"},
        {ra::BuffAttackKind{CardKind::Demon, 3}, "BuffAttackKind", "{kind} +{bonus}", "Demon +3"},
        {ra::BuffAttackKind{CardKind::Demon, -1}, "BuffAttackKind", "{kind} {bonus}", "Demon -1"},
        {ra::BuffDebuffKind{CardKind::Peasant, 2}, "BuffDebuffKind", "{bonus}/{kind}", "2/Peasant"},
        {ra::MultiplyBank{1.5f}, "MultiplyBank", "x{multiplier}", "x1.50"},
        {ra::MultiplyBank{2.0f}, "MultiplyBank", "x{multiplier}", "x2.00"},
        {ra::MultiplyBank{0.333f}, "MultiplyBank", "x{multiplier}", "x0.33"},
        {ra::DrawCardsToHands{2}, "DrawCardsToHands", "draw {num}", "draw 2"},
        {ra::ReduceHands{1}, "ReduceHands", "-{num}", "-1"},
        {ra::ReduceDecks{18446744073709551615u}, "ReduceDecks", "{num}", "18446744073709551615"},
        {ra::BuffAttackTier{Tier{-3}, 5}, "BuffAttackTier", "t{tier} +{bonus}", "t-3 +5"},
        {ra::BuffDebuffTier{Tier{2}, -9223372036854775807 - 1}, "BuffDebuffTier", "{tier} {bonus}",
         "2 -9223372036854775808"},
        {ra::SetAttackKind{CardKind::Elf, 7}, "SetAttackKind", "{kind}={bonus}", "Elf=7"},
        {ra::SetDebuffKind{CardKind::Hero, 0}, "SetDebuffKind", "{kind}={bonus}", "Hero=0"},
        {ra::DrawCardsIfScoreReached{30, 2}, "DrawCardsIfScoreReached", "{score}: {num}", "30: 2"},
        {ra::SummonCardIfScoreReached{40, {"fire_Elemental", Rarity::Epic}}, "SummonCardIfScoreReached",
         "{score} {ty} {rarity}", "40 fire_Elemental epic"},
        // Any subset, repeated, in any order; doubled braces are literal braces.
        {ra::BuffAttackKind{CardKind::Orc, 1}, "BuffAttackKind", "{bonus}{bonus} {{kind}} no {{",
         "11 {kind} no {"},
        {ra::ReduceHands{1}, "ReduceHands", "plain }} text", "plain } text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts_of(c.ability, c.base, c.templ), (RoundAbilityTexts{"T", c.description})) << c.templ;
    }
}

TEST(RoundAbilityText, AnUnfillableTemplateIsShownUnfilled) {
    // One bad placeholder leaves the whole text as it was: "{bonus} {num}" doesn't become "4
    // {num}", since this ability has no num. A format spec or a space inside the braces counts as
    // unfillable too.
    const std::vector<std::string> templates = {
        "{unknown}", "{bonus} {num}", "{bonus", "bonus}",     "{}",
        "{bo{nus}",  "x {",           "x }",    "{bonus:>4}", "{ bonus}",
    };
    for (const auto& templ : templates) {
        EXPECT_EQ(texts_of(ra::BuffAttackRandomCard{4}, "BuffAttackRandomCard", templ).description, templ);
    }
}

TEST(RoundAbilityText, MissingTranslationsShowTheirKeys) {
    const Texts none;
    EXPECT_EQ(trans_round_ability(ra::MultiplyBank{1.5f}, lookup_in(none)),
              (RoundAbilityTexts{"round_ability.MultiplyBank.title", "round_ability.MultiplyBank.desc"}));
}

TEST(RoundAbilityText, TheTitleIsNotFormatted) {
    // Formatting this title with num 3 would give "3 {", so the unchanged text proves it is passed
    // through.
    const Texts texts = {{"round_ability.ReduceDecks.title", "{num} {{"}};
    EXPECT_EQ(trans_round_ability(ra::ReduceDecks{3}, lookup_in(texts)).title, "{num} {{");
}

}  // namespace
}  // namespace quillfen
