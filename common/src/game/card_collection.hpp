// card_collection: card copies kept in a map under a per-copy key, with a list view.
//
// `map` holds every copy under its unique key; `list` the same copies as a sequence: in
// insertion order after `add`, in the map's order after `remove_by_type` and `rebuild`.
// Only these operations keep the two in step (`erase` deliberately touches the map only).
// T is the item: a card itself, or a record whose member `card` is the card (a drawn
// card). A card has `id` (its card key, a text or an Id) and `rarity`.
// Wire: `map` then `list`. Text form: "(key, item), " per map entry; the list is not shown.
#pragma once

#include <map>          // the copies by key
#include <string>       // card keys
#include <string_view>  // card keys
#include <type_traits>  // the card type
#include <utility>      // (key, rarity) pairs
#include <vector>       // the list and the groups

#include "game/card_group.hpp"
#include "model/id.hpp"
#include "model/rarity.hpp"
#include "wire/fields.hpp"
#include "wire/text_form.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions: the card of an item
//----------------------------------------------------------------------------------

// The card an item carries: its member `card` when it has one, otherwise the item itself.
template <typename T>
const auto& card_of(const T& item) {
    if constexpr (requires { item.card; }) {
        return item.card;
    } else {
        return item;
    }
}

// The card type of an item type.
template <typename T>
using CardOf = std::decay_t<decltype(card_of(std::declval<const T&>()))>;

// A card's key as text, whether the card keeps it as a text or as an Id.
template <typename C>
std::string_view card_key(const C& card) {
    if constexpr (requires { card.id.text; }) {
        return card.id.text;
    } else {
        return card.id;
    }
}

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

template <typename T>
struct CardCollection {
    std::map<Id, T> map;
    std::vector<T> list;

    // Stores the item under the key (replacing an item stored there) and appends it to the list.
    void add(Id key, T item) {
        map.insert_or_assign(std::move(key), item);
        list.push_back(std::move(item));
    }

    // Removes the key's item from the map only; the list keeps it until `rebuild`. True when found.
    bool erase(const Id& key) { return map.erase(key) != 0; }

    // Removes exactly one copy with the card key and rarity (the last one in map order) and
    // rebuilds the list; without a matching copy nothing changes.
    void remove_by_type(std::string_view key, Rarity rarity) {
        auto found = map.end();
        for (auto it = map.begin(); it != map.end(); ++it) {
            const auto& card = card_of(it->second);
            if (card.rarity == rarity && card_key(card) == key)
                found = it;
        }
        if (found == map.end())
            return;
        map.erase(found);
        rebuild();
    }

    // Replaces the list by copies of the map's items in the map's order.
    void rebuild() {
        list.clear();
        list.reserve(map.size());
        for (const auto& [key, item] : map)
            list.push_back(item);
    }

    // One group per distinct (card key, rarity), each with the first copy's card, every
    // copy's key and the count; ordered by (card key, rarity).
    std::vector<CardGroup<CardOf<T>>> group() const {
        std::map<std::pair<std::string_view, Rarity>, CardGroup<CardOf<T>>> groups;
        for (const auto& [key, item] : map) {
            const auto& card = card_of(item);
            auto [at, fresh] = groups.try_emplace({card_key(card), card.rarity});
            if (fresh)
                at->second.card = card;
            at->second.ids.push_back(key);
            ++at->second.count;
        }
        std::vector<CardGroup<CardOf<T>>> out;
        out.reserve(groups.size());
        for (auto& [type, g] : groups)
            out.push_back(std::move(g));
        return out;
    }

    bool operator==(const CardCollection&) const = default;

    QUILLFEN_FIELDS(CardCollection, map, list)
};

}  // namespace quillfen

template <typename T>
struct quillfen::wire::Text<quillfen::CardCollection<T>> {
    // "(key, item), " for each map entry; an empty collection prints nothing.
    static void append(std::string& out, const quillfen::CardCollection<T>& c) {
        for (const auto& entry : c.map) {
            out += '(';
            append_text(out, entry.first);
            out += ", ";
            append_text(out, entry.second);
            out += "), ";
        }
    }
};
