#include "core/overlays/wooden_table.hpp"

#include "toolkit/rl_backend.hpp"

namespace quillfen {

std::vector<Point> wooden_table_tiles(Point screen) {
    std::vector<Point> tiles;
    float x = kWoodOffset;
    float y = kWoodOffset;
    do {
        tiles.push_back({x, y});
        if (x + kWoodTile < screen.x) {
            x += kWoodTile;
        } else {
            x = kWoodOffset;
            y += kWoodTile;
        }
    } while (y < screen.y);
    return tiles;
}

void render_wooden_table(RlBackend& backend) {
    const Texture2D wood = backend.get_static_tex("bg_wood_dark");
    for (const Point& tile : wooden_table_tiles(backend.screen_size))
        backend.render_tex(wood, Rect{tile.x, tile.y, kWoodTile, kWoodTile}, Point{}, false, 0.0f);
}

}  // namespace quillfen
