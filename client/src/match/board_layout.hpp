// board_layout: where every card of the match board goes, as pure computation: the slot
// of a card in a played row or in a fanned hand for the screen size, the local hand's
// order, the hero's resting place and the times of the board's moves. Table applies them.
//
// Geometry: screen pixels, x to the right, y downwards; a card of scale s is 256·s by
// 392·s pixels centred on its position. The opponent's half is the upper one (hand fanned
// from the top edge, upside down), the local player's the lower one.
#pragma once

#include <cstddef>  // card counts
#include <vector>   // the hand sorted

#include "cards/board_scales.hpp"  // the scales by width band
#include "cards/render_card.hpp"   // the hand sorted
#include "toolkit/point.hpp"       // screen size, mouse
#include "toolkit/way.hpp"         // slots

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// What the layout reads of the frame: the screen size and the mouse position.
struct BoardGeometry {
    Point screen;
    Point mouse;

    // The backend's screen size and raylib's mouse position (main thread only).
    static BoardGeometry current();
};

// Seconds of the board's moves.
inline constexpr float kRowSettleTime = 0.2f;     // a row card without a pending move
inline constexpr float kRowArriveTime = 0.5f;     // a card arriving on a row
inline constexpr float kRowFromHandTime = 0.3f;   // a card the local player has just played
inline constexpr float kLeaveZoneTime = 0.5f;     // a card leaving a row or a deck for another zone
inline constexpr float kHandSettleTime = 0.2f;    // a hand card without a pending move
inline constexpr float kHandArriveTime = 1.0f;    // a card arriving in or leaving a hand
inline constexpr float kDrawBaseTime = 0.4f;      // a card the local player draws, at hand index 0
inline constexpr float kDrawStaggerTime = 0.05f;  // ... and this much more per index
inline constexpr float kIntoDeckTime = 1.2f;      // a card going into a deck pile

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The slot of card i of a played row of n cards (n >= 1): the opponent's row just above
// the middle line, the local row just below; the step shrinks when the row is too long.
Way row_slot(std::size_t n, std::size_t i, bool enemy, Point screen);

// The slot of card i of a hand of n cards (n >= 1) on its fan; the wider the screen, the
// wider the fan.
Way hand_slot(std::size_t n, std::size_t i, bool enemy, Point screen);

// Seconds a card drawn from the local deck takes to reach hand index i.
float draw_time(std::size_t i);

// Puts the local hand in hand order: a stable sort by draw order, then by name byte by byte.
void sort_hand(std::vector<RenderCard>& hand);

// The hero's resting place for a hero card of that width.
Point hero_default_pos(float card_width, Point screen);

}  // namespace quillfen
