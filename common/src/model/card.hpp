// card: one card of the catalogue, of an inventory or of a match, and its display rules.
//
// Sixteen fields in wire order. `attack_ids`, `debuff_ids` and `optional_flag` are only
// carried: decoded, copied and encoded unchanged. Text form: the id in quotes and
// parentheses, ("fire_dragon"); no other field is shown.
#pragma once

#include <cstdint>   // attack and debuff
#include <optional>  // optional fields
#include <string>    // key and name
#include <utility>   // the effect text pair
#include <vector>    // id lists

#include "model/card_effect.hpp"
#include "model/card_kind.hpp"
#include "model/effect_trigger.hpp"
#include "model/id.hpp"
#include "model/rarity.hpp"
#include "model/recipe.hpp"
#include "model/tier.hpp"
#include "wire/fields.hpp"
#include "wire/text_form.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Card {
    std::string id;  // the catalogue key ("Penalty" is the penalty card)
    std::int64_t attack = 0;
    std::int64_t attack_bonus = 0;
    std::vector<Id> attack_ids;
    std::int64_t debuff = 0;
    std::int64_t debuff_bonus = 0;
    std::vector<Id> debuff_ids;
    Rarity rarity = Rarity::Normal;
    std::optional<std::string> name;
    std::optional<CardEffect> effect;
    std::optional<EffectTrigger> trigger;
    Tier tier;
    CardKinds kinds;  // Special or Hero switch off rarity scaling
    std::optional<Recipe> recipe;
    std::optional<bool> optional_flag;
    bool is_listed = false;

    bool operator==(const Card&) const = default;

    QUILLFEN_FIELDS(Card, id, attack, attack_bonus, attack_ids, debuff, debuff_bonus, debuff_ids, rarity,
                    name, effect, trigger, tier, kinds, recipe, optional_flag, is_listed)

    // The stand-in for a card whose face is hidden: empty key, tier 1, Normal, nothing else.
    static Card placeholder();

    // The display name: `name` when present (even empty), else the key in Title case.
    std::string get_name() const;

    // The texture key: the key in snake case.
    std::string get_tex_name() const;

    // The shown attack: attack + bonus for Special/Hero, else bonus + rarity-scaled attack
    // (the sum wraps on 64-bit overflow).
    std::int64_t get_quality_attack() const;

    // The shown debuff, by the same rule as the attack.
    std::int64_t get_quality_debuff() const;

    // (trigger text, effect text) for the card face; nothing without an effect, and nothing
    // for an effect without a trigger (no trigger line exists for it).
    std::optional<std::pair<std::string, std::string>> get_effect_text() const;
};

}  // namespace quillfen

template <>
struct quillfen::wire::Text<quillfen::Card> {
    // ("key"), the key quoted with escapes.
    static void append(std::string& out, const quillfen::Card& card) {
        out += '(';
        append_quoted(out, card.id);
        out += ')';
    }
};
