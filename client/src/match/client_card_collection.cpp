/*
 * Searches one zone's cards linearly by id, so lookups cost time in proportion to the zone's size
 * and the first of any duplicates wins.
 */
#include "match/client_card_collection.hpp"

#include <algorithm>  // find_if
#include <utility>    // move

namespace quillfen {

namespace {

template <typename Cards>
auto find_in(Cards& cards, const Id& id) {
    return std::find_if(cards.begin(), cards.end(), [&](const RenderCard& c) { return c.id == id; });
}

}  // namespace

void ClientCardCollection::clear() {
    cards.clear();
}

RenderCard* ClientCardCollection::find(const Id& id) {
    const auto it = find_in(cards, id);
    // Points into the vector: adding or taking a card can invalidate it, so use it before the zone
    // changes.
    return it == cards.end() ? nullptr : &*it;
}

const RenderCard* ClientCardCollection::find(const Id& id) const {
    const auto it = find_in(cards, id);
    return it == cards.end() ? nullptr : &*it;
}

std::optional<RenderCard> ClientCardCollection::take(const Id& id) {
    const auto it = find_in(cards, id);
    if (it == cards.end())
        return std::nullopt;
    // Moved out before the erase, which overwrites or destroys that element.
    RenderCard card = std::move(*it);
    cards.erase(it);
    return card;
}

}  // namespace quillfen
