// client_card_collection: ClientCardCollection, the cards of one zone of the match board
// (a deck, a hand or a played row) in insertion order, which is also the zone's drawing
// and layout order.
#pragma once

#include <optional>  // a card taken out
#include <vector>    // the cards

#include "cards/render_card.hpp"  // the cards held
#include "model/id.hpp"           // card ids

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct ClientCardCollection {
    std::vector<RenderCard> cards;

    // Removes every card.
    void clear();
    // The first card with the id, or null.
    RenderCard* find(const Id& id);
    const RenderCard* find(const Id& id) const;
    // Takes out the first card with the id; the cards behind it move up in order.
    std::optional<RenderCard> take(const Id& id);
};

}  // namespace quillfen
