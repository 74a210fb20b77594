// craft_item_tile: the GUI tile of a craft item: its picture on the toolkit's tile, framed
// in its tier's colour (green when marked), its count at the lower right; the mouse over it
// makes it the hovered thing, its tooltip at the tile's upper right.
#pragma once

#include <cstdint>   // the layer
#include <optional>  // the side

#include "cards/render_craft_item.hpp"  // the item
#include "toolkit/gui_entity.hpp"       // the tile element

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The item's tile of side size (72 when absent) on the layer. Its element id is the hash
// of the item (id, tier, recipe, count, picture key, name) and the mark.
GuiEntity craft_item_tile(RenderCraftItem item, std::optional<float> size, std::uint32_t layer, bool marked);

}  // namespace quillfen
