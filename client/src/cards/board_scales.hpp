// board_scales: the scale of the match board's cards by the screen's width band: the rows,
// the two hands and a card held by the mouse. The bands are 2000 pixels and wider, 1500,
// 800 and narrower; a width equal to a threshold takes the larger size.
#pragma once

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct BoardScales {
    float row = 0.0f;
    float own_hand = 0.0f;
    float opponent_hand = 0.0f;
    float mouse = 0.0f;  // a card held by the mouse

    friend bool operator==(const BoardScales&, const BoardScales&) = default;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The card scales of the screen width's band.
BoardScales board_scales(float width);

}  // namespace quillfen
