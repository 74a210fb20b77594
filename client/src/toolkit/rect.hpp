// rect: an axis-aligned rectangle in screen pixels, with the random points used to
// spawn things inside it or fly them in from just outside it.
#pragma once

#include "toolkit/point.hpp"  // random points

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A rectangle: top-left corner (x, y) and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;

    // A point drawn uniformly from [x, x + width) by [y, y + height), x drawn first.
    Point get_random_point() const;

    // A point in the 250-pixel band just outside one randomly chosen edge; the left and
    // right bands reach 250 pixels past the corners, the top and bottom ones do not.
    Point random_outside() const;

    // True when (px, py) lies in the rectangle, its edges included.
    bool contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

// Width of the band random_outside draws from.
inline constexpr float kOutsideBand = 250.0f;

}  // namespace quillfen
