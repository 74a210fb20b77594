// render_craft_item: a craft item prepared for drawing: its picture's key, its shown
// name and the count shown on its tile.
#pragma once

#include <cstdint>  // the count
#include <string>   // key and name

#include "model/craft_item.hpp"  // the item

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct RenderCraftItem {
    CraftItem item;
    std::string tex_name;  // "item_" + the item id in snake case
    std::string name;      // the item id in Title case
    std::uint64_t num = 0;

    RenderCraftItem() = default;
    // The item with its texture key and name derived from its id, showing count.
    RenderCraftItem(CraftItem item, std::uint64_t count);

    bool operator==(const RenderCraftItem&) const = default;
};

}  // namespace quillfen
