// way: a target pose (position, rotation, scale) and the pose of a card at each place of
// the match board for the current screen size.
// Depends on: model/id, model/location, toolkit/point; Way::from_location reads the
// backend's screen size and the mouse (main thread only).
#pragma once

#include <string_view>  // the local player's id

#include "model/location.hpp"  // board places
#include "toolkit/point.hpp"   // screen size and mouse position

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A pose: centre in screen pixels, rotation in degrees, size factor.
struct Way {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scale = 0.0f;

    friend bool operator==(const Way&, const Way&) = default;

    // The pose of a card lying at location for the current screen size, rotation 0; a
    // Deck, Hand or Row is the local player's when its id's text equals own_id.
    static Way from_location(std::string_view own_id, const Location& location);
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Way::from_location for a given screen size and mouse position (Void draws a random
// point of the screen).
Way way_at_location(std::string_view own_id, const Location& location, Point screen, Point mouse);

}  // namespace quillfen
