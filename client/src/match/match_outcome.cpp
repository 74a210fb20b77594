/*
 * Takes the winner out of the result variant, then words the verdict. A missing result and one
 * without a winner both leave the pointer null, so they count as a draw before the local id
 * matters.
 */
#include "match/match_outcome.hpp"

namespace quillfen {

MatchOutcome match_outcome(const std::optional<GameResult>& result, const std::optional<Id>& local) {
    const auto* winner = result ? std::get_if<game_result::Winner>(&*result) : nullptr;
    if (!winner)
        return MatchOutcome::Draw;
    return local && winner->winner == *local ? MatchOutcome::Won : MatchOutcome::Lost;
}

Notice outcome_notice(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::Draw:
            return Notice{ServerMessageType::Info, "Draw!"};
        case MatchOutcome::Won:
            return Notice{ServerMessageType::Info, "YOU WON !"};
        case MatchOutcome::Lost:
            break;
    }
    // Stands after the switch so that every path returns a notice.
    return Notice{ServerMessageType::Danger, "You lost ;("};
}

}  // namespace quillfen
