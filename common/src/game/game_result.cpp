/*
 * Words the outcome from one player's side; without a winner it is the same for everyone.
 */
#include "game/game_result.hpp"

namespace quillfen {

std::string GameResult::get_text(std::string_view player_id) const {
    if (const auto* winner = std::get_if<game_result::Winner>(static_cast<const wire_variant*>(this)))
        return winner->winner.text == player_id ? "Win" : "Lose";
    return "Draw";
}

}  // namespace quillfen
