// match_screen: the match scene's drawing, one frame: the wooden table, both decks with
// their counters, the opponent's hand face down, the played rows, the flying coins, the
// local hand and hero, the side panel on the left edge (scores, bank, round, the turn
// timer, the round ability, "Pass" and "Surrender") and the windows of the phase (the bid
// in the bid phase; the chat, the round ability and a round's result while the match
// runs; the final result once it is over). Nothing is drawn before loading is complete
// and a match id is known.
// Depends on: match/pvp_scene and the match's windows, core/app, toolkit/rl_backend.
#pragma once

#include <cstdint>   // the turn clock
#include <optional>  // no timer bar

#include "toolkit/point.hpp"  // side panel places

namespace quillfen {

class PvpScene;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The side panel: its width and where its buttons lie, below the screen's middle line.
inline constexpr float kSidePanelWidth = 256.0f;
inline constexpr Point kPassButtonBelowMiddle{21.0f, 400.0f};
inline constexpr Point kSurrenderButtonBelowMiddle{21.0f, 456.0f};
inline constexpr float kSidePanelButtonRow = 40.0f;
inline constexpr float kSidePanelButtonWidth = 220.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The part of the turn left (1 at its start): nothing once it is over or when the turn
// has no length; clamped to 0..1.
std::optional<float> turn_fraction(std::int64_t now_ms, std::int64_t started_ms, std::int64_t move_end);

// Draws the frame and acts on its buttons and windows (main thread).
void render_match_screen(PvpScene& scene);

}  // namespace quillfen
