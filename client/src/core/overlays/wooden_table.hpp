// wooden_table: the wooden background of the match, inventory, gallery, options and
// market screens: 128-pixel tiles of "bg_wood_dark" in rows that start 32 pixels left of
// and above the screen and run until it is covered.
#pragma once

#include <vector>  // tile positions

#include "toolkit/point.hpp"  // screen size, tile corners

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr float kWoodTile = 128.0f;
inline constexpr float kWoodOffset = -32.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Calls visit with the top-left corner of every tile for a screen, row by row; the first
// is always there.
template <typename Visit>
void for_each_wooden_tile(Point screen, Visit&& visit) {
    float x = kWoodOffset;
    float y = kWoodOffset;
    do {
        visit(Point{x, y});
        if (x + kWoodTile < screen.x) {
            x += kWoodTile;
        } else {
            x = kWoodOffset;
            y += kWoodTile;
        }
    } while (y < screen.y);
}

// The top-left corners of the tiles for a screen, row by row.
std::vector<Point> wooden_table_tiles(Point screen);

// Tiles "bg_wood_dark" over the screen (a missing texture is fatal).
void render_wooden_table(RlBackend& backend);

}  // namespace quillfen
