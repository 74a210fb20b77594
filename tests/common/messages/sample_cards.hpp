// sample_cards: small cards for the message tests.
#pragma once

#include "model/card.hpp"
#include "wire/codec.hpp"

namespace quillfen::testing {

// A card with a few fields set, among them a carried list and a recipe.
inline Card sample_card(const char* key = "imp") {
    Card card = Card::placeholder();
    card.id = key;
    card.attack = 3;
    card.attack_ids = {Id{"a1"}};
    card.debuff_bonus = -1;
    card.rarity = Rarity::Rare;
    card.name = "Imp";
    card.kinds = {CardKind::Demon};
    card.recipe = Recipe{{{"sulfur", 2}}};
    card.is_listed = true;
    return card;
}

}  // namespace quillfen::testing
