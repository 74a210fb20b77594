// craft_item: the definition of a craft item, a material of the game.
//
// Fields in wire order: `ty` (the item id by which items are looked up, counted and
// named by recipes), `tier`, and the optional `recipe` that crafts it.
#pragma once

#include <optional>  // the recipe
#include <string>    // the id

#include "model/recipe.hpp"
#include "model/tier.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct CraftItem {
    std::string ty;
    Tier tier;
    std::optional<Recipe> recipe;

    bool operator==(const CraftItem&) const = default;

    QUILLFEN_FIELDS(CraftItem, ty, tier, recipe)
};

}  // namespace quillfen
