/*
 * Turns counted cards into single drawn copies and keeps the grouped list made from them.
 * Expansion totals the counts first, so an oversized inventory is refused before any copy is made,
 * then adds one render card per copy. Grouping rebuilds the list from the collection and ends by
 * refilling the names, which must match the groups index by index. A change of the collection need
 * only set the stale flag, as refresh_groups does the regrouping later.
 */
#include "core/app/local_inventory.hpp"

#include <algorithm>  // stable_sort
#include <limits>     // the saturating count
#include <numeric>    // iota
#include <utility>    // move

#include "lib/log.hpp"

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::app";

// -1, 0 or 1 as a is below, equal to or above b by the sort kind.
int compare_groups(const CardGroup<Card>& a, const CardGroup<Card>& b, std::uint8_t kind,
                   const std::string& name_a, const std::string& name_b) {
    auto three_way = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (kind) {
        case kSortByRarity:
            return three_way(a.card.rarity, b.card.rarity);
        case kSortByCount:
            return three_way(a.count, b.count);
        case kSortByTier:
            return three_way(a.card.tier.value, b.card.tier.value);
        default: {
            // std::string compares as unsigned bytes: UTF-8 byte order, prefixes first.
            const int c = name_a.compare(name_b);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
}

}  // namespace

void PlayerLocalInventory::regroup_cards() {
    grouped_cards = cards.group();
    // Sorting has to precede naming, since name_groups records the names by position.
    sort_card_groups(grouped_cards, sort_kind, ascending);
    name_groups();
}

void PlayerLocalInventory::group_cards() {
    grouped_cards = cards.group();
    name_groups();
}

// Staleness is tested first, so a changed collection gets sorted even if it had no groups yet.
// Both paths end in name_groups, which clears the flag.
void PlayerLocalInventory::refresh_groups() {
    if (groups_stale)
        regroup_cards();
    else if (grouped_cards.empty() && !cards.map.empty())
        group_cards();
}

void PlayerLocalInventory::name_groups() {
    group_names.clear();
    group_names.reserve(grouped_cards.size());
    for (const CardGroup<Card>& group : grouped_cards)
        group_names.push_back(group.card.get_name());
    groups_stale = false;
}

void sort_card_groups(std::vector<CardGroup<Card>>& groups, std::uint8_t sort_kind, bool ascending) {
    std::vector<std::string> names;
    // Names are fetched once per group here, not in each comparison; the other sort kinds never
    // read them.
    const bool by_name = sort_kind > kSortByTier;
    if (by_name) {
        names.reserve(groups.size());
        for (const auto& g : groups)
            names.push_back(g.card.get_name());
    }
    static const std::string kNone;
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted instead of the groups, so that names[i] keeps belonging to groups[i]
    // while the order changes.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const std::string& ni = by_name ? names[i] : kNone;
        const std::string& nj = by_name ? names[j] : kNone;
        const int c = compare_groups(groups[i], groups[j], sort_kind, ni, nj);
        // Descending tests c > 0 instead of negating the ascending test, so equal keys give false
        // both ways and keep their order: counts 2, 5, 2 come out as indices 1, 0, 2.
        return ascending ? c < 0 : c > 0;
    });
    std::vector<CardGroup<Card>> sorted;
    sorted.reserve(groups.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(groups[i]));
    groups = std::move(sorted);
}

RenderCard inventory_render_card(Id id, Card card) {
    RenderCard out{std::move(id), std::move(card)};
    out.scale = 0.5f;
    out.shadow = true;
    out.visible = true;
    out.draw_order = 1;
    return out;
}

std::uint64_t copy_count(const InventoryCardCollection& counts) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t total = 0;
    // Comparing n with the room left avoids wrapping: with total at kMax - 1 and n = 3, the sum
    // would wrap to 1 and slip under a limit, whereas this yields kMax.
    for (const auto& [type, n] : counts.map)
        total = n > kMax - total ? kMax : total + n;
    return total;
}

std::optional<CardCollection<RenderCard>> expand_card_counts(InventoryCardCollection counts,
                                                             const CatalogueLookup& catalogue,
                                                             const CardCollection<RenderCard>* taken,
                                                             std::uint64_t limit) {
    const std::uint64_t total = copy_count(counts);
    if (total > limit) {
        log::error(kTarget, "Inventory of {} card copies exceeds the limit of {}: ignored", total, limit);
        return std::nullopt;
    }
    CardCollection<RenderCard> out;
    out.list.reserve(static_cast<std::size_t>(total));
    for (auto& [type, n] : counts.map) {
        // Skipped before the lookup, so a zero count of an unknown card logs no warning.
        if (n == 0)
            continue;
        const auto& [key, rarity] = type;
        std::optional<Card> found = catalogue(key);
        if (!found) {
            log::warn(kTarget, "Card \"{}\" is not in the catalogue: {} copies skipped", key, n);
            continue;
        }
        found->id = key;
        // The rarity comes from the counts, so one key held in two rarities gives two differing
        // sets of copies.
        found->rarity = rarity;
        for (std::uint64_t i = 0; i < n; ++i) {
            Id id = Id::random();
            // Keys must stay unique across both collections, or a copy would be lost.
            while (out.map.contains(id) || (taken != nullptr && taken->map.contains(id)))
                id = Id::random();
            out.add(id, inventory_render_card(id, *found));
        }
    }
    counts.map.clear();
    return out;
}

}  // namespace quillfen
