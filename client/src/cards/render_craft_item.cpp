#include "cards/render_craft_item.hpp"

#include <utility>  // move

#include "lib/case_conversion.hpp"  // the derived key and name

namespace quillfen {

RenderCraftItem::RenderCraftItem(CraftItem craft_item, std::uint64_t count)
    : item(std::move(craft_item)),
      tex_name("item_" + to_snake_case(item.ty)),
      name(to_title_case(item.ty)),
      num(count) {}

}  // namespace quillfen
