// inventory_script: the test server's answers to the inventory screen's requests, when a
// scenario asks for them with its "inventory" key:
//
//   "inventory": {"chance": 37.5,                   // every RequestUpgradeCardChance
//                 "upgrades": ["success", "fail"],  // RequestUpgradeCard in turn; the last repeats
//                 "craft": true}                    // RequestCardCraft takes the recipe, gives the card
//
// A success names the requested card and the rarity above; a craft answers with one
// InventoryOnRemoveItem per recipe item and InventoryOnAddCard of the card (Normal). What
// the script leaves out is answered by the rules. The turn of the upgrades is counted per
// connection.
#pragma once

#include <cstddef>   // the turn
#include <optional>  // what the script leaves out
#include <string>    // errors
#include <vector>    // answers

#include <nlohmann/json.hpp>  // the scenario's key

#include "catalogue.hpp"
#include "messages/packet.hpp"

namespace quillfen::test_server {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct InventoryScript {
    std::optional<float> chance;
    std::vector<bool> upgrades;  // true: success
    bool craft = false;
};

// One connection's answers by the script.
class InventoryAnswers {
  public:
    InventoryAnswers(const std::optional<InventoryScript>& script, const Catalogue& world);

    // The answers to the request, or none when the script leaves it to the rules.
    std::optional<std::vector<Packet>> answer(const Packet& request);

  private:
    const std::optional<InventoryScript>& script_;
    const Catalogue& world_;
    std::size_t upgrades_answered_ = 0;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Reads the "inventory" key; throws std::invalid_argument naming the fault.
InventoryScript parse_inventory_script(const nlohmann::json& j, const std::string& where);

}  // namespace quillfen::test_server
