/*
 * Reduces the clicked sort buttons to one key and reorders the deck's display list by it. The map
 * stays the source: the list is rebuilt from it before each sort.
 */
#include "scenes/inventory/deck_sort.hpp"

#include <algorithm>  // stable_sort
#include <string>     // names

namespace quillfen::inventory {

std::optional<DeckSortKey> deck_sort_choice(bool rarity, bool tier, bool name) {
    if (name)
        return DeckSortKey::Name;
    if (tier)
        return DeckSortKey::Tier;
    if (rarity)
        return DeckSortKey::Rarity;
    return std::nullopt;
}

void sort_deck(CardCollection<RenderCard>& deck, DeckSortKey key) {
    // Starting from the map's order makes the result independent of the previous sort; otherwise
    // cards of equal tier would stay in the name order of an earlier click.
    deck.rebuild();
    if (deck.list.size() < 2)
        return;
    switch (key) {
        case DeckSortKey::Rarity:
            // The comparison must stay strict: with >=, equal cards would each come before the
            // other, which the sort does not allow.
            std::stable_sort(
                deck.list.begin(), deck.list.end(),
                [](const RenderCard& a, const RenderCard& b) { return a.card.rarity > b.card.rarity; });
            break;
        case DeckSortKey::Tier:
            std::stable_sort(
                deck.list.begin(), deck.list.end(),
                [](const RenderCard& a, const RenderCard& b) { return a.card.tier > b.card.tier; });
            break;
        case DeckSortKey::Name:
            std::stable_sort(deck.list.begin(), deck.list.end(),
                             [](const RenderCard& a, const RenderCard& b) {
                                 // Names run backwards, "Zeta" before "Alpha".
                                 return a.card.get_name() > b.card.get_name();
                             });
            break;
    }
}

}  // namespace quillfen::inventory
