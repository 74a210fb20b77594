// local_inventory: the client's own view of the player's inventory (PlayerLocalInventory):
// one drawn card per counted copy, for the deck and for the rest of the collection, the
// collection grouped and sorted for the card panel, the craft items, the drag state of the
// two inventory panels and the fly-ins of newly gained cards and items.
//
// The view is held by App under its inventory lock; nothing here locks. Sorting of the
// groups is stable: groups with equal keys keep the grouping's order (card key, rarity).
#pragma once

#include <cstdint>     // counts and sort kinds
#include <functional>  // the catalogue lookup
#include <optional>    // fly-ins, lookups
#include <string>      // ids and names
#include <variant>     // DragState
#include <vector>      // groups

#include "cards/render_card.hpp"
#include "cards/render_craft_item.hpp"
#include "game/card_collection.hpp"
#include "game/craft_item_collection.hpp"
#include "game/inventory_card_collection.hpp"
#include "model/card.hpp"
#include "toolkit/animation.hpp"
#include "toolkit/point.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The most card copies one inventory may expand into; a larger one is refused whole.
inline constexpr std::uint64_t kMaxInventoryCopies = 100'000;

// The sort keys of the card panel.
inline constexpr std::uint8_t kSortByRarity = 0;
inline constexpr std::uint8_t kSortByCount = 1;
inline constexpr std::uint8_t kSortByTier = 2;
inline constexpr std::uint8_t kSortByName = 3;

// Nothing picked up.
struct DragIdle {
    bool operator==(const DragIdle&) const = default;
};
// The button went down on a tile and is still down.
template <typename T>
struct DragHeld {
    T value;
};
// The button was released while held; seen for one frame.
template <typename T>
struct DragDropped {
    T value;
};

// The drag state of an inventory panel: Idle, Held(T) or Dropped(T).
template <typename T>
struct DragState : std::variant<DragIdle, DragHeld<T>, DragDropped<T>> {
    using Idle = DragIdle;
    using Held = DragHeld<T>;
    using Dropped = DragDropped<T>;
    using std::variant<DragIdle, DragHeld<T>, DragDropped<T>>::variant;

    // True when nothing is picked up.
    bool is_idle() const { return std::holds_alternative<Idle>(*this); }
    // The element held, or null.
    const T* held() const {
        const auto* h = std::get_if<Held>(this);
        return h ? &h->value : nullptr;
    }
    // The element dropped this frame, or null.
    const T* dropped() const {
        const auto* d = std::get_if<Dropped>(this);
        return d ? &d->value : nullptr;
    }
};

// A gained thing flying in from start along its animation.
template <typename T>
struct FlyIn {
    T thing;
    Point start;
    Animation animation;
};

struct PlayerLocalInventory {
    std::string id;
    std::string player_name;
    CardCollection<RenderCard> deck;
    CardCollection<RenderCard> cards;
    std::vector<CardGroup<Card>> grouped_cards;
    // The shown name (Card::get_name) of each group, in step with grouped_cards: the card
    // panel filters and draws by it every frame without converting a key's case again.
    std::vector<std::string> group_names;
    DragState<RenderCard> dragged_card;
    CraftItemCollection items;
    DragState<RenderCraftItem> dragged_item;
    std::optional<FlyIn<RenderCraftItem>> gained_item;
    std::optional<FlyIn<RenderCard>> gained_card;
    // Sort direction of grouped_cards: false = largest key first.
    bool ascending = false;
    // Sort key of grouped_cards: kSortByRarity, kSortByCount, kSortByTier, kSortByName.
    std::uint8_t sort_kind = kSortByCount;
    // `cards` changed (a card gained, one the server took back) since the groups were
    // made: the card panel regroups once before it draws them again, however many
    // changes came in between.
    bool groups_stale = false;
    // A gained card was refused for the copy limit (reported once per inventory).
    bool limit_reported = false;

    // Groups `cards` again and sorts the groups by sort_kind and ascending (stable).
    void regroup_cards();
    // Groups `cards` in key order, unsorted (the groups of a fresh inventory).
    void group_cards();
    // Notes a change of `cards` that the groups do not show yet.
    void cards_changed() { groups_stale = true; }
    // Brings the groups up to date before they are drawn: regrouped (sorted) after a
    // change, grouped in key order when there are none yet but cards exist.
    void refresh_groups();
    // The number of card copies held, the deck's included.
    std::uint64_t copies() const { return cards.map.size() + deck.map.size(); }

  private:
    // group_names for grouped_cards as they now stand; the groups are current.
    void name_groups();
};

// The catalogue's card under a card key, or nothing.
using CatalogueLookup = std::function<std::optional<Card>(const std::string& key)>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The drawn card of one inventory copy: the card under a fresh id, scale 0.5, shadowed.
RenderCard inventory_render_card(Id id, Card card);

// The number of copies the counts expand into, stopping at the largest u64.
std::uint64_t copy_count(const InventoryCardCollection& counts);

// One drawn card per counted copy, each under a fresh Id::random, the card taken from the
// catalogue with the counted rarity; no id is one of `taken`'s. A card key missing from the
// catalogue is skipped with a warning record. Nothing (with an error record) when the
// counts exceed `limit` copies.
std::optional<CardCollection<RenderCard>> expand_card_counts(
    InventoryCardCollection counts, const CatalogueLookup& catalogue,
    const CardCollection<RenderCard>* taken = nullptr, std::uint64_t limit = kMaxInventoryCopies);

// Stable sort of groups: by sort kind (any kind above 3 sorts by name), ascending or not.
void sort_card_groups(std::vector<CardGroup<Card>>& groups, std::uint8_t sort_kind, bool ascending);

}  // namespace quillfen
