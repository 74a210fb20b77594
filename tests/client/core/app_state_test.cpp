/*
 * Pins down the App's state variant: the position of each alternative, its text and whether it
 * counts as searching for a match. The text includes the rarity for states that carry one, while
 * the checks for a kind of state ignore it.
 */
#include "core/app/app_state.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillfen {
namespace {

using namespace app_state;

TEST(AppState, EveryStateHasItsNumberTextAndSearchFlag) {
    struct Case {
        AppState state;
        std::size_t number;
        std::string text;
        bool search;
    };
    // The number is the variant's index, so inserting or reordering alternatives shifts the ones
    // after it and fails here.
    const std::vector<Case> cases = {
        {SystemError{}, 0, "SystemError", false},
        {MainLoading{}, 1, "MainLoading", false},
        {MainMenu{}, 2, "MainMenu", false},
        {SearchGame{}, 3, "SearchGame", true},
        {SearchRandomGame{}, 4, "SearchRandomGame", true},
        {SearchBotGame{Rarity::Epic}, 5, "SearchBotGame(Epic)", true},
        {SearchRandomBotGame{Rarity::Rare}, 6, "SearchRandomBotGame(Rare)", true},
        {Pvp{}, 7, "Pvp", false},
        {PvpSelect{}, 8, "PvpSelect", false},
        {BotDifficultySelect{}, 9, "BotDifficultySelect", false},
        {BotDeckTypeSelect{Rarity::Legendary}, 10, "BotDeckTypeSelect(Legendary)", false},
        {Wiki{}, 11, "Wiki", false},
        {Options{}, 12, "Options", false},
        {Inventory{}, 13, "Inventory", false},
        {Market{}, 14, "Market", false},
        {Quit{}, 15, "Quit", false},
        {AuthRequired{}, 16, "AuthRequired", false},
    };
    // Adding a state without a row in this table fails here, before the loop can pass on an
    // incomplete list.
    ASSERT_EQ(cases.size(), kAppStateCount);
    for (const auto& c : cases) {
        EXPECT_EQ(c.state.index(), c.number) << c.text;
        EXPECT_EQ(app_state_text(c.state), c.text);
        EXPECT_EQ(is_search_state(c.state), c.search) << c.text;
    }
}

TEST(AppState, PayloadTakesPartInEqualityButNotInTheVariantTest) {
    const AppState epic = SearchBotGame{Rarity::Epic};
    EXPECT_NE(epic, AppState{SearchBotGame{Rarity::Rare}});
    // Two bot searches of different rarity are unequal as values, yet both answer yes to
    // is_state<SearchBotGame>.
    EXPECT_TRUE(is_state<SearchBotGame>(epic));
    EXPECT_FALSE(is_state<SearchRandomBotGame>(epic));
}

}  // namespace
}  // namespace quillfen
