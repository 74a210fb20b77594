// app_state: the application's state machine value, AppState.
//
// A tagged variant of 17 states (index = the state's number); three carry the bot's
// difficulty. Text form: the state's name, with the payload in parentheses for those that
// carry one: MainMenu, SearchBotGame(Epic). The search states are SearchGame,
// SearchRandomGame, SearchBotGame and SearchRandomBotGame.
#pragma once

#include <string>   // text forms
#include <variant>  // the variant

#include "model/rarity.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures: one alternative per state
//----------------------------------------------------------------------------------

namespace app_state {

// clang-format off
struct SystemError { bool operator==(const SystemError&) const = default; QUILLFEN_UNIT(SystemError) };
struct MainLoading { bool operator==(const MainLoading&) const = default; QUILLFEN_UNIT(MainLoading) };
struct MainMenu { bool operator==(const MainMenu&) const = default; QUILLFEN_UNIT(MainMenu) };
struct SearchGame { bool operator==(const SearchGame&) const = default; QUILLFEN_UNIT(SearchGame) };
struct SearchRandomGame { bool operator==(const SearchRandomGame&) const = default; QUILLFEN_UNIT(SearchRandomGame) };
// clang-format on

// Searching a match against a bot of this difficulty with the own deck.
struct SearchBotGame {
    Rarity difficulty = Rarity::Normal;
    bool operator==(const SearchBotGame&) const = default;
    QUILLFEN_TUPLE_FIELDS(SearchBotGame, difficulty)
};

// Searching a match against a bot of this difficulty with a random deck.
struct SearchRandomBotGame {
    Rarity difficulty = Rarity::Normal;
    bool operator==(const SearchRandomBotGame&) const = default;
    QUILLFEN_TUPLE_FIELDS(SearchRandomBotGame, difficulty)
};

// clang-format off
struct Pvp { bool operator==(const Pvp&) const = default; QUILLFEN_UNIT(Pvp) };
struct PvpSelect { bool operator==(const PvpSelect&) const = default; QUILLFEN_UNIT(PvpSelect) };
struct BotDifficultySelect { bool operator==(const BotDifficultySelect&) const = default; QUILLFEN_UNIT(BotDifficultySelect) };
// clang-format on

// Choosing the deck kind for a bot of this difficulty.
struct BotDeckTypeSelect {
    Rarity difficulty = Rarity::Normal;
    bool operator==(const BotDeckTypeSelect&) const = default;
    QUILLFEN_TUPLE_FIELDS(BotDeckTypeSelect, difficulty)
};

// clang-format off
struct Wiki { bool operator==(const Wiki&) const = default; QUILLFEN_UNIT(Wiki) };
struct Options { bool operator==(const Options&) const = default; QUILLFEN_UNIT(Options) };
struct Inventory { bool operator==(const Inventory&) const = default; QUILLFEN_UNIT(Inventory) };
struct Market { bool operator==(const Market&) const = default; QUILLFEN_UNIT(Market) };
struct Quit { bool operator==(const Quit&) const = default; QUILLFEN_UNIT(Quit) };
struct AuthRequired { bool operator==(const AuthRequired&) const = default; QUILLFEN_UNIT(AuthRequired) };
// clang-format on

}  // namespace app_state

struct AppState
    : std::variant<app_state::SystemError, app_state::MainLoading, app_state::MainMenu, app_state::SearchGame,
                   app_state::SearchRandomGame, app_state::SearchBotGame, app_state::SearchRandomBotGame,
                   app_state::Pvp, app_state::PvpSelect, app_state::BotDifficultySelect,
                   app_state::BotDeckTypeSelect, app_state::Wiki, app_state::Options, app_state::Inventory,
                   app_state::Market, app_state::Quit, app_state::AuthRequired> {
    QUILLFEN_VARIANT(AppState)
};

// The number of states.
inline constexpr std::size_t kAppStateCount = std::variant_size_v<AppState::wire_variant>;
static_assert(kAppStateCount == 17);

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// True when the state is the alternative S, whatever its payload.
template <typename S>
bool is_state(const AppState& state) {
    return std::holds_alternative<S>(state);
}

// True for the four search states.
bool is_search_state(const AppState& state);

// The text form: "MainMenu", "SearchRandomBotGame(Rare)".
std::string app_state_text(const AppState& state);

}  // namespace quillfen
