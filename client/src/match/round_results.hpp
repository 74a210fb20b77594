// round_results: the table of the rounds played so far, one column per round, a row for
// the opponent and a row for the local player. round_columns is the pure part (texts and
// colours); render_round_results lays the three rows out centred in an area.
#pragma once

#include <optional>  // side ids not yet known
#include <string>    // cell texts
#include <vector>    // columns

#include <raylib.h>  // Color

#include "game/game_result.hpp"  // the rounds
#include "model/id.hpp"          // side ids
#include "toolkit/rect.hpp"      // the area

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One result cell: "[number] Win", "[number] Lose" or "[number] Draw" and its colour.
struct RoundCell {
    std::string text;
    Color color{};

    friend bool operator==(const RoundCell& a, const RoundCell& b) {
        return a.text == b.text && a.color.r == b.color.r && a.color.g == b.color.g &&
               a.color.b == b.color.b && a.color.a == b.color.a;
    }
};

// One round: its header ("R1") and the two players' cells.
struct RoundColumn {
    std::string header;
    RoundCell opponent;
    RoundCell local;

    friend bool operator==(const RoundColumn&, const RoundColumn&) = default;
};

// Vertical offsets of the opponent and local rows under the header row, and the row height.
inline constexpr float kRoundOpponentRow = 51.0f;
inline constexpr float kRoundLocalRow = 101.0f;
inline constexpr float kRoundRowHeight = 35.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The columns of the rounds, oldest first. A winner's first number is shown for the
// winner, the second for the other; a winner that is not the local player (or an unset
// local id) counts as the opponent's win. An unset id words its row's outcome as for "".
std::vector<RoundColumn> round_columns(const std::vector<GameResult>& results, const std::optional<Id>& local,
                                       const std::optional<Id>& opponent);

// Draws the "#", "Opponent" and "You" rows with the rounds' columns, centred on the area's
// width (measured on the opponent row) from its top edge.
void render_round_results(RlBackend& backend, Rect area, const std::vector<GameResult>& results,
                          const std::optional<Id>& local, const std::optional<Id>& opponent);

}  // namespace quillfen
