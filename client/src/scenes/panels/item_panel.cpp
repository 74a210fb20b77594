/*
 * Draws the player's item stacks as a grid of tiles and keeps the drag that starts on one of them.
 * The inventory stays locked for the whole call, and the drag state lives in it from frame to
 * frame. Each stack is checked against the list of known items, placed, and looked up in full only
 * if it is visible or pressed; the drag is then advanced and the gained item drawn on top. Nothing
 * is drawn, and Idle returned, while there is no inventory.
 */
#include "scenes/panels/item_panel.hpp"

#include <cstddef>  // tile index

#include <raylib.h>  // mouse, frame time, fills

#include "cards/craft_item_tile.hpp"  // item tiles
#include "core/app/app.hpp"
#include "lib/log.hpp"
#include "scenes/panels/panel_draw.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

GuiEntity item_tile(RenderCraftItem item, std::uint32_t layer) {
    return craft_item_tile(std::move(item), kItemTileSize, layer, false);
}

// The gained item at its stored point, advanced by this frame; gone once it has arrived.
void fly_in(RlBackend& backend, std::optional<FlyIn<RenderCraftItem>>& gained) {
    if (!gained)
        return;
    backend.gui_render_entity(item_tile(gained->thing, backend.gui_layer), false, false, gained->start.x,
                              gained->start.y, kItemTileSize);
    // The tick wants a rotation and a scale, but a tile is drawn with neither, so these are thrown
    // away.
    float rotation = 0.0f;
    float scale = 1.0f;
    gained->animation.tick(gained->start, rotation, scale, GetFrameTime());
    if (gained->animation.is_finished())
        gained.reset();
}

}  // namespace

DragState<RenderCraftItem> render_player_inventory_items(App& app, float x, float y, float height) {
    RlBackend& backend = rl();
    auto view = app.inventory.lock();
    if (!view->has_value())
        return DragIdle{};
    PlayerLocalInventory& inv = **view;
    const Vector2 m = GetMousePosition();
    const Point mouse{m.x, m.y};
    const bool pressed = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);

    const Rect bounds{x, y, kPanelWidth, height};
    // The height counts all stacks, including those whose item is not listed and which get no
    // tile.
    const Rect content{0.0f, 0.0f, kPanelContentWidth,
                       item_panel_content_height(inv.items.vec.size(), height)};
    const auto [scroll, visible, result] = backend.gui_render_scroll_panel(kItemPanelId, {}, bounds, content);
    draw_panel_outline(bounds);
    backend.begin_scissor_mode(visible);
    DrawRectangleRec(Rectangle{visible.x, visible.y, visible.width, visible.height}, palette::kWood);
    const Point origin{x + scroll.x, y + scroll.y};

    // Every listed stack takes a tile; only the tiles in the view are looked up and drawn.
    // A press picks the tile under it even when scrolled out (the tile alone decides:
    // neither the view nor the layer is tested).
    std::size_t index = 0;
    for (const CraftItemStack& stack : inv.items.vec) {
        // Skipped before index is advanced, so an unlisted item leaves no hole: the next listed
        // stack takes its place.
        if (!app.craft_items.contains(stack.item.ty)) {
            if (first_warning("item:" + stack.item.ty))
                log::warn(kAppTarget, "Craft item \"{}\" is not listed: its tile is not shown",
                          stack.item.ty);
            continue;
        }
        const Point tile = item_tile_at(origin, index++);
        const Rect box{tile.x, tile.y, kItemTileSize, kItemTileSize};
        // An overlap is enough: a tile cut by the upper or lower edge is drawn and the scissor
        // trims it.
        const bool shown = box.y + box.height > visible.y && box.y < visible.y + visible.height;
        const bool picked = pressed && contains_point(box, mouse);
        if (!shown && !picked)
            continue;
        // The result is tested again although contains said yes, since this is a separate lookup.
        // A miss here leaves the tile's place empty.
        std::optional<RenderCraftItem> item = app.craft_items.find(stack.item.ty);
        if (!item)
            continue;
        // The list describes the kind of item; the amount comes from the player's stack and is set
        // before the tile is drawn or picked up.
        item->num = stack.num;
        if (shown)
            backend.gui_render_entity(item_tile(*item, backend.gui_layer), false, false, tile.x, tile.y,
                                      kItemTileSize);
        // The item is moved away, so this has to stay after the drawing, which still reads it.
        if (picked)
            inv.dragged_item = DragHeld<RenderCraftItem>{std::move(*item)};
    }
    if (inv.items.vec.empty())
        draw_panel_caption(backend, "Items will go here", Point{origin.x + 172.0f, origin.y + 20.0f});
    backend.end_scissor_mode();

    // Clearing comes before the release test, so a drop is returned by exactly one call. A press
    // and release within one frame goes through Held to Dropped in that same call.
    if (inv.dragged_item.dropped())
        inv.dragged_item = DragIdle{};
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) {
        if (const RenderCraftItem* held = inv.dragged_item.held())
            inv.dragged_item = DragDropped<RenderCraftItem>{*held};
    }
    fly_in(backend, inv.gained_item);
    return inv.dragged_item;
}

}  // namespace quillfen
