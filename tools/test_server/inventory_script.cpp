/*
 * Turns a scenario's settings into the packets that answer upgrade and craft requests.
 * parse_inventory_script checks the JSON once; InventoryAnswers then matches each request against
 * the result and hands back packets, or nothing when the normal rules should answer. The only
 * state that changes is the count of upgrades answered.
 */
#include "inventory_script.hpp"

#include <algorithm>  // min, find_if
#include <stdexcept>  // faults in the script

namespace quillfen::test_server {

namespace {

// Legendary has nothing above it and stays as it is; the cast relies on the rarities being
// numbered consecutively in rising order.
Rarity rarity_above(Rarity r) {
    return r == Rarity::Legendary ? r : static_cast<Rarity>(static_cast<int>(r) + 1);
}

// Nothing for a card the world has no recipe for.
std::optional<std::vector<Packet>> craft_answers(const Catalogue& world, const std::string& key) {
    const auto card =
        std::find_if(world.cards.begin(), world.cards.end(), [&](const Card& c) { return c.id == key; });
    if (card == world.cards.end() || !card->recipe)
        return std::nullopt;
    // The player's stock is not consulted. For royal_guard this gives three packets: one gem and
    // two cogs removed, then the card added.
    std::vector<Packet> out;
    for (const auto& [item, count] : card->recipe->items)
        out.push_back(packet::InventoryOnRemoveItem{item, count});
    out.push_back(packet::InventoryOnAddCard{key, Rarity::Normal, 1});
    return out;
}

}  // namespace

// Both arguments are kept by reference, so they must outlive this object.
InventoryAnswers::InventoryAnswers(const std::optional<InventoryScript>& script, const Catalogue& world)
    : script_(script), world_(world) {}

std::optional<std::vector<Packet>> InventoryAnswers::answer(const Packet& request) {
    if (!script_)
        return std::nullopt;
    if (std::holds_alternative<packet::RequestUpgradeCardChance>(request) && script_->chance)
        return std::vector<Packet>{packet::ResponseUpgradeCardChance{*script_->chance}};
    if (const auto* up = std::get_if<packet::RequestUpgradeCard>(&request);
        up && !script_->upgrades.empty()) {
        // The list is known not to be empty here, so size() - 1 cannot wrap. With two answers,
        // requests one to four use entries 0, 1, 1, 1.
        const std::size_t turn = std::min(upgrades_answered_++, script_->upgrades.size() - 1);
        if (!script_->upgrades[turn])
            return std::vector<Packet>{packet::ResponseUpgradeCardFail{}};
        return std::vector<Packet>{
            packet::ResponseUpgradeCardSuccess{up->card, up->rarity, rarity_above(up->rarity)}};
    }
    if (const auto* craft = std::get_if<packet::RequestCardCraft>(&request); craft && script_->craft)
        return craft_answers(world_, craft->card);
    return std::nullopt;
}

InventoryScript parse_inventory_script(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object())
        throw std::invalid_argument(where + ": must be an object");
    InventoryScript script;
    // Key and type are tested together, so a known key with a wrong type ends in the same error as
    // an unknown key.
    for (const auto& [key, value] : j.items()) {
        if (key == "chance" && value.is_number()) {
            script.chance = value.get<float>();
        } else if (key == "craft" && value.is_boolean()) {
            script.craft = value.get<bool>();
        } else if (key == "upgrades" && value.is_array()) {
            for (const auto& answer : value) {
                const std::string text = answer.is_string() ? answer.get<std::string>() : std::string();
                if (text != "success" && text != "fail")
                    throw std::invalid_argument(where + ".upgrades: each answer is \"success\" or \"fail\"");
                script.upgrades.push_back(text == "success");
            }
        } else {
            throw std::invalid_argument(where + ": unknown or ill-typed key \"" + key + "\"");
        }
    }
    return script;
}

}  // namespace quillfen::test_server
