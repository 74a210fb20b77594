/*
 * Keeps item stacks and a map of their counts in step: adding merges by item id, removing rebuilds
 * the map from the surviving stacks, and counting reads the map alone. A change to a stack must
 * therefore reach the map too.
 */
#include "game/craft_item_collection.hpp"

#include <algorithm>  // finds and erases
#include <limits>     // the largest count

namespace quillfen {

namespace {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // Compared before adding, since the sum itself could wrap: with a at max - 2 and b at 5, 5 > 2
    // gives max.
    return b > max - a ? max : a + b;
}

}  // namespace

void CraftItemCollection::add(CraftItemStack stack) {
    const auto same = std::find_if(vec.begin(), vec.end(),
                                   [&](const CraftItemStack& s) { return s.item.ty == stack.item.ty; });
    if (same != vec.end()) {
        same->num = saturating_add(same->num, stack.num);
        // Stored, not incremented, so a stale or missing entry comes back in step.
        map.insert_or_assign(same->item.ty, same->num);
        return;
    }
    // The map is written first because the move below may empty the id.
    map.insert_or_assign(stack.item.ty, stack.num);
    vec.push_back(std::move(stack));
}

void CraftItemCollection::remove_items(const std::vector<std::pair<std::string, std::uint64_t>>& items) {
    for (auto& stack : vec) {
        const auto pair =
            std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.first == stack.item.ty; });
        // Asking for 5 from a stack of 3 takes 3, and the stack is dropped below.
        if (pair != items.end())
            stack.num -= std::min(stack.num, pair->second);
    }
    map.clear();
    std::erase_if(vec, [](const CraftItemStack& s) { return s.num == 0; });
    for (const auto& stack : vec)
        map.try_emplace(stack.item.ty, stack.num);
}

std::uint64_t CraftItemCollection::count(std::string_view id) const {
    const auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

}  // namespace quillfen
