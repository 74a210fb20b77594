/*
 * Builds the button lists as values, each button pairing a title with what a press does: a state
 * to enter or a function to call. The pickers form a chain, from match kind to difficulty to deck
 * kind, and the chosen difficulty travels inside the states themselves, so nothing is stored here
 * between steps.
 */
#include "scenes/main_menu/menu_entries.hpp"

#include "scenes/main_menu/leaderboard_request.hpp"

namespace quillfen::main_menu {

namespace {

// With a description menu_layout steps 90 to the next row, without one 70, so the choice moves the
// rows below.
MenuEntry picker(std::string title, std::optional<std::string> description, AppState target) {
    std::optional<MenuText> text;
    if (description)
        text = MenuText{std::move(*description)};
    return MenuEntry{std::move(title), std::move(text), std::move(target), std::nullopt};
}

MenuEntry main_entry(std::string title, MenuAction action, std::string icon) {
    return MenuEntry{std::move(title), std::nullopt, std::move(action), std::move(icon)};
}

}  // namespace

std::vector<MenuEntry> main_menu_entries(std::uint64_t online_count) {
    std::vector<MenuEntry> entries;
    entries.push_back(main_entry("main_menu.pvp.title", AppState{app_state::PvpSelect{}}, "pvp_icon"));
    // Set through back(), so it must directly follow the push of the play entry. It is not
    // translated because the count makes it finished text. Its presence makes the first step 100
    // instead of 70, so the rows start at y 250, 350, 420 and so on.
    entries.back().description = MenuText{"Online: " + std::to_string(online_count), false};
    entries.push_back(main_entry("main_menu.market.title", AppState{app_state::Market{}}, "coins"));
    entries.push_back(main_entry("main_menu.inventory.title", AppState{app_state::Inventory{}}, "loot_bag"));
    entries.push_back(main_entry("main_menu.leaders.title", &request_leaderboard, "medal"));
    entries.push_back(main_entry("main_menu.showroom.title", AppState{app_state::Wiki{}}, "card_icon_epic"));
    entries.push_back(main_entry("main_menu.options.title", AppState{app_state::Options{}}, "item_cog"));
    entries.push_back(main_entry("main_menu.quit.title", AppState{app_state::Quit{}}, "item_sulfur"));
    return entries;
}

std::vector<MenuEntry> picker_entries(const AppState& state) {
    using namespace app_state;
    if (is_state<PvpSelect>(state)) {
        return {
            picker("main_menu.pvp.vs_player.title", "main_menu.pvp.vs_player.desc", SearchGame{}),
            picker("main_menu.pvp.vs_player_random.title", "main_menu.pvp.vs_player_random.desc",
                   SearchRandomGame{}),
            picker("main_menu.pvp.vs_bot.title", "main_menu.pvp.vs_bot.desc", BotDifficultySelect{}),
            picker("back", "", MainMenu{}),
        };
    }
    if (is_state<BotDifficultySelect>(state)) {
        // One name serves both keys: "rare" gives bot_difficulty.rare and
        // main_menu.pvp.vs_bot.difficulty_desc.rare, so a new level needs both translations.
        const auto level = [](const char* name, Rarity rarity) {
            return picker(std::string("bot_difficulty.") + name,
                          std::string("main_menu.pvp.vs_bot.difficulty_desc.") + name,
                          BotDeckTypeSelect{rarity});
        };
        return {
            level("normal", Rarity::Normal), level("rare", Rarity::Rare),
            level("epic", Rarity::Epic),     level("legendary", Rarity::Legendary),
            picker("back", "", PvpSelect{}),
        };
    }
    // The pointer gives access to the difficulty, which either search state must carry on; going
    // back drops it, and it is picked again.
    if (const auto* deck = std::get_if<BotDeckTypeSelect>(&state)) {
        return {
            picker("deck_type.normal", std::nullopt, SearchBotGame{deck->difficulty}),
            picker("deck_type.random", std::nullopt, SearchRandomBotGame{deck->difficulty}),
            picker("back", std::nullopt, BotDifficultySelect{}),
        };
    }
    return {};
}

}  // namespace quillfen::main_menu
