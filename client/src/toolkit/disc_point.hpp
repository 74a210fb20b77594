// disc_point: a uniformly random point of a disc, for wanders and particle spawns.
#pragma once

#include "toolkit/point.hpp"  // the centre and the result

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// centre + (cos a, sin a) x radius x sqrt(u) with a from [0, 2 pi) and u from [0, 1)
// (24 random bits), a drawn first.
Point random_disc_point(Point centre, float radius);

// The same point for given draws a in [0, 2 pi) and u in [0, 1).
Point disc_point(Point centre, float radius, float angle, float u);

}  // namespace quillfen
