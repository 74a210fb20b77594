#include "toolkit/rect.hpp"

#include "toolkit/random.hpp"  // the draws

namespace quillfen {

// Coordinates are drawn in separate statements so that x is always drawn before y.

Point Rect::get_random_point() const {
    const float px = random_f32(x, x + width);
    const float py = random_f32(y, y + height);
    return Point{px, py};
}

Point Rect::random_outside() const {
    const float band = kOutsideBand;
    float px = 0.0f;
    float py = 0.0f;
    switch (random_index4()) {
        case 0:  // left
            px = random_f32(x - band, x);
            py = random_f32(y - band, y + height + band);
            break;
        case 1:  // right
            px = random_f32(x + width, x + width + band);
            py = random_f32(y - band, y + height + band);
            break;
        case 2:  // top
            px = random_f32(x, x + width);
            py = random_f32(y - band, y);
            break;
        default:  // bottom
            px = random_f32(x, x + width);
            py = random_f32(y + height, y + height + band);
            break;
    }
    return Point{px, py};
}

}  // namespace quillfen
