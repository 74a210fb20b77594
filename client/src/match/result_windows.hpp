// result_windows: the two modal result windows of a match. "pvp_round" shows the round
// table after each round until the player closes it; "pvp_done" shows the final outcome
// (title and a sound once), the rewards (gold, rating change, items), the round table and
// three ways out (a new match, the inventory, the main menu; closing it leads to the menu).
// Both are drawn from plain values; leaving is the caller's (close_match_windows, then
// the state change).
#pragma once

#include <array>       // the buttons
#include <cstdint>     // gold, rating
#include <functional>  // item lookups
#include <optional>    // items, targets
#include <string>      // texts
#include <vector>      // rows

#include <raylib.h>  // Color

#include "cards/render_craft_item.hpp"  // item tiles
#include "core/app/app_state.hpp"       // where the buttons lead
#include "game/game_result.hpp"         // the round table
#include "match/match_outcome.hpp"      // the title
#include "match/match_windows.hpp"      // the ids
#include "model/craft_item_stack.hpp"   // items won
#include "toolkit/gui_entity.hpp"       // the reward row

namespace quillfen {

struct PvpState;
struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr unsigned char kRoundDimAlpha = 196;
inline constexpr unsigned char kFinalDimAlpha = 230;
// Offsets in the final window: rewards, round table and buttons.
inline constexpr float kFinalRewardsTop = 168.0f;
inline constexpr float kFinalTableTop = 278.0f;
inline constexpr float kFinalButtonsTop = 480.0f;
inline constexpr float kFinalButtonRow = 50.0f;
inline constexpr float kFinalButtonGap = 24.0f;

// The final window's title, its colour and the sound played when it opens.
struct OutcomeLook {
    std::string title;
    Color color{};
    std::string sound;
};

// A way out of the final window: the translation key of its label and the state it leads to.
struct FinalButton {
    const char* label_key;
    AppState target;
};

inline const std::array<FinalButton, 3> kFinalButtons{{
    {"retry", app_state::PvpSelect{}},
    {"main_menu.inventory.title", app_state::Inventory{}},
    {"main_menu.title", app_state::MainMenu{}},
}};

// The rewards as entities and the width estimate that centres them.
struct RewardRow {
    std::vector<GuiEntity> entities;
    float estimate = 0.0f;
};

// What the final window shows.
struct FinalView {
    MatchOutcome outcome = MatchOutcome::Draw;
    std::int64_t gold_won = 0;
    std::optional<std::vector<CraftItemStack>> won_items;
    std::int64_t rating_change = 0;
    std::vector<GameResult> results;
    std::optional<Id> local;
    std::optional<Id> opponent;
};

// The drawn tile of an item id, or nothing for an id the server did not list.
using ItemLookup = std::function<std::optional<RenderCraftItem>(const std::string& id)>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// What the final window shows of the finished match; its outcome comes from the same
// result as the match's notice.
FinalView final_view(const PvpState& state);

// "Draw" #393942 "gui_fail", "You won!" #0e9622 "gui_win", "You lost ;(" #c23f10 "gui_fail".
OutcomeLook outcome_look(MatchOutcome outcome);

// "+12" or "-7" (the magnitude of any i64).
std::string rating_change_text(std::int64_t change);

// The reward row: the gold (only with items set, from 1 up), the rating change (unless 0)
// and a tile per item stack the lookup knows, with the estimate of their width.
RewardRow reward_row(const RlBackend& backend, std::uint32_t layer, std::int64_t gold_won,
                     const std::optional<std::vector<CraftItemStack>>& won_items, std::int64_t rating_change,
                     const ItemLookup& item_of);

// Creates "pvp_round" when it is not open: 800 x 250 centred, closable, modal, growing in.
void open_round_window(RlBackend& backend);

// Dims the screen and draws "pvp_round"; true when it was closed this frame.
bool render_round_window(RlBackend& backend, const std::vector<GameResult>& results,
                         const std::optional<Id>& local, const std::optional<Id>& opponent);

// Creates "pvp_done" when it is not open (1000 x 600 centred, closable, modal) and plays
// the outcome's sound then, so once per match.
void open_final_window(RlBackend& backend, MatchOutcome outcome);

// Dims the screen and draws "pvp_done"; the state to leave for: MainMenu when the window
// was closed this frame (whatever was clicked), else the target of a clicked button.
std::optional<AppState> render_final_window(RlBackend& backend, const FinalView& view,
                                            const ItemLookup& item_of);

// Removes "pvp_round", "pvp_done" and "pvp_chat", in this order.
void close_match_windows(RlBackend& backend);

}  // namespace quillfen
