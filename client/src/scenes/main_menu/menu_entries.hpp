// menu_entries: the lists of buttons the main menu scene shows: the seven main entries
// (play, market, inventory, leaders, gallery, options, quit) and the three match pickers
// (match kind, bot difficulty, bot deck kind). They are built afresh every frame; titles
// and picker descriptions are translation keys.
#pragma once

#include <cstdint>   // the online count
#include <optional>  // descriptions
#include <string>    // keys and texts
#include <variant>   // actions
#include <vector>    // the lists

#include "core/app/app_state.hpp"
#include "core/outbox.hpp"

namespace quillfen {

class App;

}  // namespace quillfen

namespace quillfen::main_menu {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A one-shot operation run by the scene's update instead of a change of state.
using MenuOperation = void (*)(App&, Outbox&);

// What pressing an entry does: change to a state (through App::alter_state), or run an operation.
using MenuAction = std::variant<AppState, MenuOperation>;

// A text under a button: a translation key, or a text shown as it is.
struct MenuText {
    std::string text;
    bool translate = true;

    friend bool operator==(const MenuText&, const MenuText&) = default;
};

// One button of a list.
struct MenuEntry {
    std::string title_key;
    std::optional<MenuText> description;
    MenuAction action;
    // Static texture drawn before the title (main entries only).
    std::optional<std::string> icon;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The seven main entries; the play entry's description is "Online: " and the count.
std::vector<MenuEntry> main_menu_entries(std::uint64_t online_count);

// The picker of the state: match kind for PvpSelect, difficulties for BotDifficultySelect,
// deck kinds carrying the difficulty for BotDeckTypeSelect; empty for any other state.
std::vector<MenuEntry> picker_entries(const AppState& state);

}  // namespace quillfen::main_menu
