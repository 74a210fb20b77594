// coin_sprite: CoinSprite, one coin flying to the bank after a match starts. The match
// start makes them, the match's update moves and removes them, its screen draws them.
#pragma once

#include "toolkit/animation.hpp"  // the flight
#include "toolkit/point.hpp"      // the coin's centre

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A hidden coin is neither moved nor drawn.
struct CoinSprite {
    Animation animation;
    Point pos;
    bool hidden = false;
};

}  // namespace quillfen
