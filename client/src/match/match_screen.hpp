// match_screen: the match scene's drawing, one frame: the wooden table, both decks with
// their counters, the opponent's hand face down, the played rows, the flying coins, the
// local hand and hero, the side panel on the left edge (scores, bank, round, the turn
// timer, the round ability, "Pass" and "Surrender") and the windows of the phase (the bid
// in the bid phase; the chat, the round ability and a round's result while the match
// runs; the final result once it is over). Nothing is drawn before loading is complete
// and a match id is known.
#pragma once

#include <cstdint>   // the turn clock
#include <optional>  // no timer bar

#include "toolkit/point.hpp"  // side panel places

namespace quillfen {

class PvpScene;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The side panel: its width, its buttons' left edge, row height and width.
inline constexpr float kSidePanelWidth = 256.0f;
inline constexpr float kSidePanelButtonX = 21.0f;
inline constexpr float kSidePanelButtonRow = 40.0f;
inline constexpr float kSidePanelButtonWidth = 220.0f;

// The tops of the side panel's rows below the middle line: the own score, the own debuff
// and attack, the bank, the round, "Pass" and "Surrender".
struct SidePanelRows {
    float score = 0.0f;
    float numbers = 0.0f;
    float bank = 0.0f;
    float round = 0.0f;
    float pass = 0.0f;
    float surrender = 0.0f;

    friend bool operator==(const SidePanelRows&, const SidePanelRows&) = default;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The part of the turn left (1 at its start): nothing once it is over or when the turn
// has no length; clamped to 0..1.
std::optional<float> turn_fraction(std::int64_t now_ms, std::int64_t started_ms, std::int64_t move_end);

// The rows for a screen height: 16, 112, 208, 304, 400 and 456 below the middle where
// they fit; on a lower screen both buttons keep inside the window's bottom edge and the
// boxes above them close up (overlapping only on a screen too low to hold them).
SidePanelRows side_panel_rows(float height);

// Draws the frame, leaving what its buttons and the chat ask for in the scene's requests
// for the next update to send (main thread).
void render_match_screen(PvpScene& scene);

}  // namespace quillfen
