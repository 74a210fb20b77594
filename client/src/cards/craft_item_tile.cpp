/*
 * Turns a craft item into a GUI tile: hashes what the tile shows into its element id, copies the
 * look into the tile, and attaches a callback that fills the shared hover state when it is called.
 */
#include "cards/craft_item_tile.hpp"

#include <utility>  // move

#include "cards/hover_state.hpp"    // the hovered item
#include "cards/rarity_colors.hpp"  // the frame's colour
#include "toolkit/color.hpp"        // colour texts
#include "toolkit/gui_id.hpp"       // the element id

namespace quillfen {

namespace {

std::uint64_t tile_id(const RenderCraftItem& shown, bool marked) {
    GuiIdHasher h;
    const CraftItem& item = shown.item;
    h.text(item.ty);
    h.i16(item.tier.value);
    h.u64(item.recipe.has_value() ? 1 : 0);
    // The recipe flag goes in first, so an item with no recipe (0) hashes different input from one
    // with an empty recipe (1, then size 0).
    if (item.recipe) {
        h.u64(item.recipe->items.size());
        for (const auto& [name, count] : item.recipe->items) {
            h.text(name);
            h.u64(count);
        }
    }
    h.u64(shown.num);
    h.text(shown.tex_name);
    h.text(shown.name);
    h.u8(marked ? 1 : 0);
    return h.finish();
}

}  // namespace

GuiEntity craft_item_tile(RenderCraftItem item, std::optional<float> size, std::uint32_t layer, bool marked) {
    GuiEntity::Tile tile;
    tile.id = tile_id(item, marked);
    tile.texture = item.tex_name;
    tile.count = item.num;
    tile.frame = GameColor::from_hex(tier_color(item.item.tier));
    tile.size = size;
    tile.layer = layer;
    tile.marked = marked;
    // The item is moved into the callback last, since the lines above still read it. The callback
    // owns it and copies it out, so it can run repeatedly after this function has returned.
    tile.on_hover = [item = std::move(item)](Point tooltip_at) {
        HoverState& state = hover_state();
        state.hovered = item;
        state.tooltip_pos = tooltip_at;
    };
    return GuiEntity{std::move(tile)};
}

}  // namespace quillfen
