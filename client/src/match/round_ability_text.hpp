// round_ability_text: the shown title and description of a round's ability.
//
// Both come from the bundle's translations, "round_ability.<Variant>.title" and
// "round_ability.<Variant>.desc"; the description's named placeholders ({bonus}, {kind},
// {multiplier}, {num}, {tier}, {score}, {ty}, {rarity}) take the ability's values. A
// description that cannot be filled (unknown placeholder, unpaired brace) is shown as its
// unfilled text; a missing translation is shown as its key.
#pragma once

#include <functional>   // the translation lookup
#include <string>       // texts
#include <string_view>  // keys

#include "match/named_format.hpp"
#include "model/round_ability.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A translation lookup: the text of a key, or the key itself when there is none.
using TranslationLookup = std::function<std::string(std::string_view key)>;

struct RoundAbilityTexts {
    std::string title;
    std::string description;

    bool operator==(const RoundAbilityTexts&) const = default;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The translation key of the ability's title: "round_ability.<Variant>.title".
std::string round_ability_title_key(const RoundAbility& ability);

// The translation key of the ability's description: "round_ability.<Variant>.desc".
std::string round_ability_desc_key(const RoundAbility& ability);

// The named values the ability's description may use, each as its shown text.
NamedValues round_ability_values(const RoundAbility& ability);

// The title and the filled description, translated through lookup.
RoundAbilityTexts trans_round_ability(const RoundAbility& ability, const TranslationLookup& lookup);

// The same through the window's translations (main thread only).
RoundAbilityTexts trans_round_ability(const RoundAbility& ability);

}  // namespace quillfen
