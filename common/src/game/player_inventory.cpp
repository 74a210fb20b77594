/*
 * Builds the JSON text of an inventory from nested objects. The deck and the cards share one
 * helper, while the items show both their stacks and their count map as stored, so a mismatch
 * between the two stays visible. The ordered JSON type prints members in the order they are
 * inserted here.
 */
#include "game/player_inventory.hpp"

#include <nlohmann/json.hpp>  // the text form

namespace quillfen {

namespace {

using Json = nlohmann::ordered_json;

// Card counts by "<card key> (<Rarity>)": the rarity names hold no parenthesis, so two
// entries never share a member name.
Json card_counts(const InventoryCardCollection& cards) {
    Json out = Json::object();
    for (const auto& [type, count] : cards.map) {
        // Two copies of key "x" in rarity Epic become the member "x (Epic)" with value 2.
        std::string name = type.first;
        name += " (";
        name += wire::to_text(type.second);
        name += ')';
        out[name] = count;
    }
    return out;
}

Json items_json(const CraftItemCollection& items) {
    Json vec = Json::array();
    for (const auto& stack : items.vec) {
        // An item without a recipe prints null, which stays distinct from the empty array of a
        // recipe without items.
        Json recipe = nullptr;
        if (stack.item.recipe) {
            recipe = Json::array();
            for (const auto& [id, count] : stack.item.recipe->items)
                recipe.push_back(Json::array({id, count}));
        }
        Json item = Json::object();
        item["ty"] = stack.item.ty;
        item["tier"] = stack.item.tier.value;
        item["recipe"] = std::move(recipe);
        Json entry = Json::object();
        entry["item"] = std::move(item);
        entry["num"] = stack.num;
        vec.push_back(std::move(entry));
    }
    Json map = Json::object();
    for (const auto& [id, count] : items.map)
        map[id] = count;
    Json out = Json::object();
    out["vec"] = std::move(vec);
    out["map"] = std::move(map);
    return out;
}

}  // namespace

std::string inventory_json(const PlayerInventory& inventory) {
    Json out = Json::object();
    out["id"] = inventory.id;
    out["deck"] = card_counts(inventory.deck);
    out["cards"] = card_counts(inventory.cards);
    out["items"] = items_json(inventory.items);
    out["is_fresh"] = inventory.is_fresh;
    out["updated"] = inventory.updated;
    // The false leaves non-ASCII text unescaped; the replace handler stops dump from throwing on
    // malformed UTF-8.
    return out.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillfen
