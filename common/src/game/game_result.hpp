// game_result: the outcome of a round or a match.
//
// A tagged variant whose index is its wire index: Draw, or Winner (the winner's id, the
// value shown for the winner, the value shown for the other player). Text form Draw,
// Winner(Id("a"), 3, 1).
#pragma once

#include <cstdint>      // the two values
#include <string>       // outcome texts
#include <string_view>  // player ids
#include <variant>      // the variant

#include "model/id.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

namespace game_result {

// Nobody won.
struct Draw {
    bool operator==(const Draw&) const = default;
    QUILLFEN_UNIT(Draw)
};

// The player with the id won.
struct Winner {
    Id winner;
    std::int64_t winner_value = 0;
    std::int64_t other_value = 0;
    bool operator==(const Winner&) const = default;
    QUILLFEN_TUPLE_FIELDS(Winner, winner, winner_value, other_value)
};

}  // namespace game_result

struct GameResult : std::variant<game_result::Draw, game_result::Winner> {
    QUILLFEN_VARIANT(GameResult)

    // The outcome for the player: "Draw", "Win" (the winner's id is exactly the player's), "Lose".
    std::string get_text(std::string_view player_id) const;
};

}  // namespace quillfen
