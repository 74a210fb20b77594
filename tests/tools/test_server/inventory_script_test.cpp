// The inventory's scripted answers: the chance, the upgrades in turn, the craft.
#include "inventory_script.hpp"

#include <gtest/gtest.h>

#include "scenario.hpp"

namespace quillfen::test_server {
namespace {

// One InventoryAnswers serves the whole test because the place in the upgrades list carries over
// between requests: success, then fail, then fail again.
TEST(InventoryScript, AnswersTheChanceTheUpgradesInTurnAndTheCraft) {
    auto parsed = parse_scenario(R"({"inventory": {"chance": 37.5, "upgrades": ["success", "fail"],
                                                   "craft": true}})");
    // Parsing yields a Scenario or an error text. The message after << is evaluated only on
    // failure, so std::get<std::string> cannot throw when a Scenario is held.
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<std::string>(parsed);
    const Scenario& scenario = std::get<Scenario>(parsed);
    const Catalogue world = default_catalogue();
    InventoryAnswers answers(scenario.inventory, world);

    // 37.5 has an exact float form, so the JSON double and 37.5f can be compared for equality.
    EXPECT_EQ(answers.answer(packet::RequestUpgradeCardChance{"peasant", Rarity::Normal, 50}),
              (std::vector<Packet>{packet::ResponseUpgradeCardChance{37.5f}}));
    // The same request is sent three times, so only the place in the list can change the answer.
    const Packet upgrade = packet::RequestUpgradeCard{"royal_guard", Rarity::Epic, 50};
    EXPECT_EQ(answers.answer(upgrade), (std::vector<Packet>{packet::ResponseUpgradeCardSuccess{
                                           "royal_guard", Rarity::Epic, Rarity::Legendary}}));
    EXPECT_EQ(answers.answer(upgrade), (std::vector<Packet>{packet::ResponseUpgradeCardFail{}}));
    EXPECT_EQ(answers.answer(upgrade), (std::vector<Packet>{packet::ResponseUpgradeCardFail{}}))
        << "the last answer repeats";
    // Comparing vectors also fixes the order: one gem and two cogs are taken before the card is
    // given.
    EXPECT_EQ(
        answers.answer(packet::RequestCardCraft{"royal_guard"}),
        (std::vector<Packet>{packet::InventoryOnRemoveItem{"gem", 1}, packet::InventoryOnRemoveItem{"cog", 2},
                             packet::InventoryOnAddCard{"royal_guard", Rarity::Normal, 1}}));
    EXPECT_FALSE(answers.answer(packet::RequestCardCraft{"peasant"})) << "no recipe: left to the rules";
    EXPECT_FALSE(answers.answer(packet::Ping{1})) << "not the inventory's";
}

TEST(InventoryScript, WithoutTheKeyEverythingIsLeftToTheRules) {
    const Scenario scenario = default_scenario();
    const Catalogue world = default_catalogue();
    InventoryAnswers answers(scenario.inventory, world);
    EXPECT_FALSE(answers.answer(packet::RequestUpgradeCard{"royal_guard", Rarity::Epic, 50}));
    // An unknown outcome, text in place of a number and an unknown key must each fail the parse,
    // not be ignored.
    for (const char* bad : {R"({"inventory": {"upgrades": ["maybe"]}})",
                            R"({"inventory": {"chance": "high"}})", R"({"inventory": {"colour": 1}})"})
        EXPECT_TRUE(std::holds_alternative<std::string>(parse_scenario(bad))) << bad;
}

}  // namespace
}  // namespace quillfen::test_server
