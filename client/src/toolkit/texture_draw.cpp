// RlBackend::render_tex: one texture into a destination rectangle, culled by the screen
// and the clip.
#include <array>  // the four corners
#include <cmath>  // trunc

#include "toolkit/clip_stack.hpp"  // culling
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"  // the operation defined here

namespace quillfen {

namespace {

// Tries the predicate on the four corners of dest and stops at the first that passes.
bool any_corner(const Rect& dest, auto&& inside) {
    const std::array<Point, 4> corners{Point{dest.x, dest.y}, Point{dest.x + dest.width, dest.y},
                                       Point{dest.x, dest.y + dest.height},
                                       Point{dest.x + dest.width, dest.y + dest.height}};
    for (const Point& corner : corners) {
        if (inside(corner)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Screen and clip are tested separately, so one corner may pass the first test and a different one
// the second. Without a clip the screen alone decides.
bool RlBackend::tex_visible(Rect dest) const {
    if (!any_corner(dest, [&](Point p) { return on_screen(screen_size, p.x, p.y); })) {
        return false;
    }
    const Rect* clip = current_clip();
    return clip == nullptr ||
           any_corner(dest, [&](Point p) { return within_x(*clip, p.x) && within_y(*clip, p.y); });
}

void RlBackend::render_tex(Texture2D texture, Rect dest, Point origin, bool flip, float rotation) const {
    if (!tex_visible(dest)) {
        return;
    }
    const float width = static_cast<float>(texture.width);
    const float height = static_cast<float>(texture.height);
    // raylib mirrors a texture vertically when the source height is negative.
    const Rectangle source{0.0f, 0.0f, width, flip ? -height : height};
    // DrawTexturePro puts the origin point at dest's position, so adding the origin keeps the
    // rectangle in place and only moves the pivot: x 10 with origin 16 becomes 26 and still draws
    // from 10. Origins under 0.01 on both axes skip the shift. Culling has already used the
    // unshifted, unrotated rectangle.
    if (std::trunc(origin.x * 100.0f) != 0.0f || std::trunc(origin.y * 100.0f) != 0.0f) {
        dest.x += origin.x;
        dest.y += origin.y;
    }
    DrawTexturePro(texture, source, Rectangle{dest.x, dest.y, dest.width, dest.height},
                   Vector2{origin.x, origin.y}, rotation, shaded(palette::kWhite));
}

}  // namespace quillfen
