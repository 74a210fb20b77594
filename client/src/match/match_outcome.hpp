// match_outcome: how a finished match ended for the local player, decided in one place
// from the result the server sent, so the result notice and the final window agree.
#pragma once

#include <cstdint>   // the enumeration's byte
#include <optional>  // no winner, no local id

#include "core/app/notice.hpp"   // the announcement
#include "game/game_result.hpp"  // the result
#include "model/id.hpp"          // the local player

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

enum class MatchOutcome : std::uint8_t { Draw, Won, Lost };

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// A draw (or no result at all): a draw; a winner equal to the local id: won; any other
// winner (or no local id): lost.
MatchOutcome match_outcome(const std::optional<GameResult>& result, const std::optional<Id>& local);

// The announcement: {Info, "Draw!"}, {Info, "YOU WON !"} or {Danger, "You lost ;("}.
Notice outcome_notice(MatchOutcome outcome);

}  // namespace quillfen
