// craft_item_stack: an amount of one craft item (owned by a player, or won in a match).
//
// Fields in wire order: `item`, `num`. Text form: "[3] (T2) sulfur" (count, tier, id).
#pragma once

#include <cstdint>  // the count
#include <string>   // text form

#include "model/craft_item.hpp"
#include "wire/fields.hpp"
#include "wire/text_form.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct CraftItemStack {
    CraftItem item;
    std::uint64_t num = 0;

    bool operator==(const CraftItemStack&) const = default;

    QUILLFEN_FIELDS(CraftItemStack, item, num)
};

}  // namespace quillfen

template <>
struct quillfen::wire::Text<quillfen::CraftItemStack> {
    // "[num] (Ttier) ty", the id unquoted.
    static void append(std::string& out, const quillfen::CraftItemStack& stack) {
        out += '[';
        out += std::to_string(stack.num);
        out += "] (T";
        out += std::to_string(stack.item.tier.value);
        out += ") ";
        out += stack.item.ty;
    }
};
