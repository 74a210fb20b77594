#include "toolkit/disc_point.hpp"

#include <cmath>    // cos, sin, sqrt
#include <numbers>  // pi

#include "toolkit/random.hpp"  // the draws

namespace quillfen {

namespace {

// A float in [0, 1) from the top 24 bits of one random value.
float random_unit24() {
    return static_cast<float>(random_u32() >> 8) / 16777216.0f;
}

}  // namespace

Point disc_point(Point centre, float radius, float angle, float u) {
    const float r = radius * std::sqrt(u);
    return Point{centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r};
}

Point random_disc_point(Point centre, float radius) {
    const float angle = random_unit24() * 2.0f * std::numbers::pi_v<float>;
    const float u = random_unit24();
    return disc_point(centre, radius, angle, u);
}

}  // namespace quillfen
