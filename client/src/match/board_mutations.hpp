// board_mutations: a GameStateMutation's list applied to the match board and the bank, in
// list order, then the whole board laid out once: cards change their numbers, move
// between zones (drawn, played, returned, stolen), are revealed, destroyed, spawned or
// swapped, and the bank changes. Drawing a card plays "gui_eq", revealing a card played
// from a hand onto a row one of "place_1" to "place_3".
// Main thread, inside the drain, with the match state locked for the whole list.
#pragma once

#include <vector>  // the list

#include "match/match_frame.hpp"       // App, geometry, sounds
#include "match/pvp_state.hpp"         // the board and the bank
#include "messages/game_mutation.hpp"  // the mutations

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Applies the list and lays the board out; false and nothing done when the board has no
// sides yet (a mutation before the match start), with an error record.
bool apply_mutations(PvpState& state, const std::vector<GameMutation>& mutations, MatchFrame& frame);

}  // namespace quillfen
