// location_way: the pose of a card lying at each place of the match board for a screen
// size: the decks in their corners, the hands on the screen's edges, the rows about the
// middle, the mouse where it is.
// backend's screen size and the mouse (main thread only).
#pragma once

#include <string_view>  // the local player's id

#include "model/location.hpp"  // board places
#include "toolkit/point.hpp"   // screen size and mouse position
#include "toolkit/way.hpp"     // the pose

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The pose of a card lying at location on a screen of that size with the mouse there,
// rotation 0; a Deck, Hand or Row is the local player's when its id's text equals own_id;
// Void draws a random point of the screen.
Way way_at_location(std::string_view own_id, const Location& location, Point screen, Point mouse);

// way_at_location for the backend's screen size and the mouse's position.
Way way_from_location(std::string_view own_id, const Location& location);

}  // namespace quillfen
