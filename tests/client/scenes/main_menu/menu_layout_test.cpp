// The main menu's button lists and where each button goes: the main entries, the three
// pickers with the difficulty carried along, and the states that show no list.
#include "scenes/main_menu/menu_layout.hpp"

#include <gtest/gtest.h>

#include "scenes/main_menu/leaderboard_request.hpp"

namespace quillfen {
namespace {

using namespace main_menu;

using namespace app_state;

// Checks the rows menu_layout builds from an app state and an online count. Each list test states
// its rows as title, action, height and optional description, and expect_rows compares them in
// order with the real ones, working out positions from the height and the button's x. States
// without a list must give no rows. A difficulty chosen in one picker has to turn up again inside
// the actions of the next.
struct Expected {
    const char* title;
    MenuAction action;
    float y;
    std::optional<MenuText> description;
};

void expect_rows(const std::vector<MenuRow>& rows, const std::vector<Expected>& expected, float button_x) {
    // The loop uses one index for both lists, so their lengths must match first. A mismatch
    // returns from this helper only; the calling test still runs its later checks.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(want.title);
        EXPECT_EQ(row.entry.title_key, want.title);
        EXPECT_EQ(row.entry.action, want.action);
        EXPECT_EQ(row.row_at, (Point{250.0f, want.y}));
        // The row's x is 250 in each list checked here, but the button's varies: 322 in the main
        // menu, 72 pixels further right, and 250 in the pickers.
        EXPECT_EQ(row.button_at, (Point{button_x, want.y}));
        EXPECT_EQ(row.entry.description, want.description);
        if (want.description) {
            // A description sits 70 pixels below the top of its button: for the row at 250 that is
            // 320.
            EXPECT_EQ(row.description_at, (Point{button_x, want.y + 70.0f}));
        }
        const Point click = menu_click_point(row);
        EXPECT_GT(click.x, row.button_at.x);
        EXPECT_GT(click.y, row.button_at.y);
        EXPECT_LT(click.y, row.button_at.y + kMenuRowHeight);
    }
}

TEST(MenuLayout, MainEntriesWithIconsAndTheOnlineCount) {
    const auto rows = menu_layout(MainMenu{}, 42);
    // The first row, the only one with a description, takes 100 pixels (250 to 350); the others
    // follow 70 apart.
    expect_rows(rows,
                {
                    {"main_menu.pvp.title", AppState{PvpSelect{}}, 250, MenuText{"Online: 42", false}},
                    {"main_menu.market.title", AppState{Market{}}, 350, std::nullopt},
                    {"main_menu.inventory.title", AppState{Inventory{}}, 420, std::nullopt},
                    {"main_menu.leaders.title", &request_leaderboard, 490, std::nullopt},
                    {"main_menu.showroom.title", AppState{Wiki{}}, 560, std::nullopt},
                    {"main_menu.options.title", AppState{Options{}}, 630, std::nullopt},
                    {"main_menu.quit.title", AppState{Quit{}}, 700, std::nullopt},
                },
                322.0f);
    std::vector<std::string> icons;
    // A row without an icon becomes "-", so a lost icon shows at its own place in the comparison.
    for (const MenuRow& row : rows)
        icons.push_back(row.entry.icon.value_or("-"));
    EXPECT_EQ(icons, (std::vector<std::string>{"pvp_icon", "coins", "loot_bag", "medal", "card_icon_epic",
                                               "item_cog", "item_sulfur"}));
    EXPECT_EQ(rows[0].description_size, 24);
    EXPECT_EQ(rows[0].description_height, 30.0f);
    EXPECT_EQ(menu_layout(MainMenu{}, 0)[0].entry.description, (MenuText{"Online: 0", false}))
        << "before the server sent a count";
}

TEST(MenuLayout, MatchKindAndBotPickers) {
    const auto desc = [](const char* key) { return std::optional<MenuText>{MenuText{key}}; };
    const auto pvp = menu_layout(PvpSelect{}, 42);
    // Rows are 90 apart here. "back" has an empty description rather than none, so its position is
    // compared too, at 520 + 70 = 590.
    expect_rows(pvp,
                {
                    {"main_menu.pvp.vs_player.title", AppState{SearchGame{}}, 250,
                     desc("main_menu.pvp.vs_player.desc")},
                    {"main_menu.pvp.vs_player_random.title", AppState{SearchRandomGame{}}, 340,
                     desc("main_menu.pvp.vs_player_random.desc")},
                    {"main_menu.pvp.vs_bot.title", AppState{BotDifficultySelect{}}, 430,
                     desc("main_menu.pvp.vs_bot.desc")},
                    {"back", AppState{MainMenu{}}, 520, desc("")},
                },
                250.0f);
    EXPECT_EQ(pvp[0].description_size, 20);
    EXPECT_EQ(pvp[0].description_color.r, 0xc1);
    EXPECT_EQ(pvp[0].description_color.b, 0xe8);

    // Each button carries its own rarity into the next state, while "back" goes up one picker and
    // carries none.
    expect_rows(menu_layout(BotDifficultySelect{}, 0),
                {
                    {"bot_difficulty.normal", AppState{BotDeckTypeSelect{Rarity::Normal}}, 250,
                     desc("main_menu.pvp.vs_bot.difficulty_desc.normal")},
                    {"bot_difficulty.rare", AppState{BotDeckTypeSelect{Rarity::Rare}}, 340,
                     desc("main_menu.pvp.vs_bot.difficulty_desc.rare")},
                    {"bot_difficulty.epic", AppState{BotDeckTypeSelect{Rarity::Epic}}, 430,
                     desc("main_menu.pvp.vs_bot.difficulty_desc.epic")},
                    {"bot_difficulty.legendary", AppState{BotDeckTypeSelect{Rarity::Legendary}}, 520,
                     desc("main_menu.pvp.vs_bot.difficulty_desc.legendary")},
                    {"back", AppState{PvpSelect{}}, 610, desc("")},
                },
                250.0f);

    for (const Rarity d : {Rarity::Normal, Rarity::Epic, Rarity::Legendary}) {
        // The difficulty passed in must come out in both search actions. Without descriptions the
        // rows are 70 apart.
        expect_rows(menu_layout(BotDeckTypeSelect{d}, 0),
                    {
                        {"deck_type.normal", AppState{SearchBotGame{d}}, 250, std::nullopt},
                        {"deck_type.random", AppState{SearchRandomBotGame{d}}, 320, std::nullopt},
                        {"back", AppState{BotDifficultySelect{}}, 390, std::nullopt},
                    },
                    250.0f);
    }
}

TEST(MenuLayout, OtherStatesShowNoList) {
    // The online count is 1, so a count alone must not bring up a row.
    for (const AppState& state : {AppState{SearchRandomGame{}}, AppState{Market{}}, AppState{MainLoading{}},
                                  AppState{SearchBotGame{Rarity::Rare}}, AppState{Quit{}}}) {
        EXPECT_TRUE(menu_layout(state, 1).empty()) << app_state_text(state);
    }
}

}  // namespace
}  // namespace quillfen
