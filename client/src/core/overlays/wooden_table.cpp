/*
 * Both functions walk the grid of for_each_wooden_tile, so the listed corners are the ones drawn
 * for the same screen size.
 */
#include "core/overlays/wooden_table.hpp"

#include "toolkit/rl_backend.hpp"

namespace quillfen {

// A 1920 by 1080 screen gives 16 columns and 9 rows.
std::vector<Point> wooden_table_tiles(Point screen) {
    std::vector<Point> tiles;
    for_each_wooden_tile(screen, [&](Point tile) { tiles.push_back(tile); });
    return tiles;
}

void render_wooden_table(RlBackend& backend) {
    const Texture2D wood = backend.get_static_tex("bg_wood_dark");
    for_each_wooden_tile(backend.screen_size, [&](Point tile) {
        backend.render_tex(wood, Rect{tile.x, tile.y, kWoodTile, kWoodTile}, Point{}, false, 0.0f);
    });
}

}  // namespace quillfen
