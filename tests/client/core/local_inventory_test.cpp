/*
 * Checks how a player's counted inventory becomes the client's local view, and how sorting,
 * removal and moves change that view. Most tests hand a PlayerInventory to the app through an
 * AppHarness and read the result back under the lock or as a snapshot; the sorting and regrouping
 * tests build a PlayerLocalInventory directly. Groups are derived data: they follow the cards only
 * once a regroup has run, so the order of calls matters. Tests that look for log records create a
 * ScratchDir first, because it installs the logger whose file they read.
 */
#include "core/app/local_inventory.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app_harness.hpp"
#include "core/app/warn_once.hpp"
#include "scratch_dir.hpp"

namespace quillfen {
namespace {

using testing::AppHarness;
using testing::catalogue_card;
using testing::ScratchDir;

// (card key, rarity) of each group, in list order.
std::vector<std::pair<std::string, Rarity>> group_order(const PlayerLocalInventory& inv) {
    std::vector<std::pair<std::string, Rarity>> out;
    for (const auto& g : inv.grouped_cards)
        out.emplace_back(g.card.id, g.card.rarity);
    return out;
}

TEST(LocalInventory, EveryCountedCopyBecomesItsOwnDrawnCard) {
    AppHarness h;
    PlayerInventory inv;
    inv.id = "inv-1";
    inv.cards.map[{"knight", Rarity::Epic}] = 3;
    // A zero count is a legal entry that must yield no card, so the collection below has 3 + 0
    // cards, all of them epic.
    inv.cards.map[{"knight", Rarity::Rare}] = 0;
    inv.deck.map[{"knight", Rarity::Normal}] = 2;
    inv.items.add(CraftItemStack{CraftItem{"sulfur", Tier{1}, {}}, 4});
    h.app->set_inventory(inv);

    auto view = h.app->inventory.lock();
    // An assertion that stops the test, since the next line dereferences the optional.
    ASSERT_TRUE(view->has_value());
    const PlayerLocalInventory& local = **view;
    EXPECT_EQ(local.id, "inv-1");
    EXPECT_EQ(local.player_name, "Tester");
    EXPECT_EQ(local.items, inv.items);
    EXPECT_TRUE(local.dragged_card.is_idle());
    EXPECT_TRUE(local.dragged_item.is_idle());
    EXPECT_FALSE(local.gained_card.has_value());
    EXPECT_EQ(local.sort_kind, kSortByCount);
    EXPECT_FALSE(local.ascending);
    // Setting an inventory does not group it; the list stays empty until a regroup.
    EXPECT_TRUE(local.grouped_cards.empty());
    ASSERT_EQ(local.cards.map.size(), 3u);
    ASSERT_EQ(local.cards.list.size(), 3u);
    EXPECT_EQ(local.deck.map.size(), 2u);
    std::set<Id> ids;
    for (const auto& [id, card] : local.cards.map) {
        // The ids are used twice below: the deck must share none of them, and the group must list
        // exactly these.
        ids.insert(id);
        EXPECT_EQ(card.id, id);
        EXPECT_EQ(card.card.id, "knight");
        EXPECT_EQ(card.card.rarity, Rarity::Epic);
        EXPECT_EQ(card.card.attack, 3);  // the rest comes from the catalogue
        EXPECT_EQ(card.scale, 0.5f);
        EXPECT_TRUE(card.shadow);
        EXPECT_TRUE(card.visible);
        EXPECT_EQ(card.tex_name, "knight");
        EXPECT_EQ(card.draw_order, 1);
    }
    for (const auto& [id, card] : local.deck.map)
        EXPECT_FALSE(ids.contains(id)) << "deck and collection share an id";
    EXPECT_EQ(ids.size(), 3u);

    // Regrouping a copy leaves the app's own view as it was. The ids are compared as sets, so
    // their order inside the group is left open.
    PlayerLocalInventory copy = local;
    copy.regroup_cards();
    ASSERT_EQ(copy.grouped_cards.size(), 1u);
    EXPECT_EQ(copy.grouped_cards[0].count, 3u);
    EXPECT_EQ(std::set<Id>(copy.grouped_cards[0].ids.begin(), copy.grouped_cards[0].ids.end()), ids);
}

TEST(LocalInventory, ANewInventoryReplacesTheWholeView) {
    AppHarness h;
    h.give_deck(32);
    {
        // Each field is moved off its starting value, so a leftover would show after the second
        // deck. The scope ends the lock before give_deck replaces the inventory.
        auto view = h.app->inventory.lock();
        (*view)->sort_kind = kSortByName;
        (*view)->ascending = true;
        (*view)->dragged_card = DragState<RenderCard>::Held{RenderCard{}};
    }
    h.give_deck(5);
    auto view = h.app->inventory.lock();
    // 5 and not 37: the new deck replaces the old one and is not added to it.
    EXPECT_EQ((*view)->deck.map.size(), 5u);
    EXPECT_EQ((*view)->sort_kind, kSortByCount);
    EXPECT_FALSE((*view)->ascending);
    EXPECT_TRUE((*view)->dragged_card.is_idle());
}

TEST(LocalInventory, CardsMissingFromTheCatalogueAreSkipped) {
    // Declared before the harness, so it is destroyed after it and the log directory outlives the
    // app.
    ScratchDir dir;
    AppHarness h;
    PlayerInventory inv;
    inv.cards.map[{"ghost", Rarity::Rare}] = 2;
    inv.cards.map[{"knight", Rarity::Rare}] = 1;
    h.app->set_inventory(inv);
    // The unknown key loses both its copies, but the rest of the inventory is still taken: 0 + 1
    // cards.
    EXPECT_EQ(h.app->inventory.snapshot()->cards.map.size(), 1u);
    EXPECT_NE(dir.records().find("WARN  client::app] Card \"ghost\" is not in the catalogue"),
              std::string::npos)
        << dir.records();
}

TEST(LocalInventory, ExpansionStopsAtTheCopyBound) {
    ScratchDir dir;
    // Finds a card for every key, so only the copy bound can make the expansion fail.
    const CatalogueLookup lookup = [](const std::string& key) {
        return std::optional<Card>{catalogue_card(key)};
    };
    InventoryCardCollection five;
    five.map[{"a", Rarity::Normal}] = 2;
    five.map[{"b", Rarity::Normal}] = 3;
    // The bound is inclusive: 2 + 3 = 5 copies pass a limit of 5, while a limit of 4 gives no
    // collection at all instead of a shortened one.
    EXPECT_EQ(expand_card_counts(five, lookup, nullptr, 5)->map.size(), 5u);
    EXPECT_FALSE(expand_card_counts(five, lookup, nullptr, 4).has_value());
    EXPECT_NE(dir.records().find("ERROR client::app] Inventory of 5 card copies exceeds the limit of 4"),
              std::string::npos)
        << dir.records();

    InventoryCardCollection huge;
    huge.map[{"a", Rarity::Normal}] = std::numeric_limits<std::uint64_t>::max();
    huge.map[{"b", Rarity::Normal}] = 2;
    // The plain 64-bit sum would wrap to 1 and slip under the bound. The count stops at the
    // largest value instead, so the default limit in the next call still refuses it.
    EXPECT_EQ(copy_count(huge), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(expand_card_counts(huge, lookup).has_value());
}

TEST(LocalInventory, AnInventoryBeyondTheBoundIsIgnoredWhole) {
    struct Case {
        const char* name;
        std::uint64_t cards;
        std::uint64_t deck;
    };
    // Collection and deck count against one shared bound. In "both together" each part fits alone
    // and only the sum is one too many; in "wrapping sum" the total would wrap to 1 if it were
    // added without care.
    const std::vector<Case> cases = {
        {"collection alone", kMaxInventoryCopies + 1, 0},
        {"deck alone", 0, kMaxInventoryCopies + 1},
        {"both together", kMaxInventoryCopies, 1},
        {"wrapping sum", std::numeric_limits<std::uint64_t>::max(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so a record logged by an earlier case cannot satisfy the
        // search below.
        ScratchDir dir;
        AppHarness h;
        // A known deck comes first, so that a refused inventory can be told from one that was
        // taken in part.
        h.give_deck(32);
        PlayerInventory inv;
        inv.cards.map[{"knight", Rarity::Rare}] = c.cards;
        inv.deck.map[{"knight", Rarity::Epic}] = c.deck;
        h.app->set_inventory(inv);
        EXPECT_EQ(h.app->inventory.snapshot()->deck.map.size(), 32u) << "the older view stays";
        EXPECT_NE(dir.records().find("ERROR client::app] Inventory of more than 100000 card copies: ignored"),
                  std::string::npos);
    }
}

// A collection of single copies of these (key, rarity, tier, name) cards.
PlayerLocalInventory collection(
    const std::vector<std::tuple<std::string, Rarity, std::int16_t, std::string>>& cards,
    const std::vector<std::uint64_t>& copies) {
    PlayerLocalInventory inv;
    // The two vectors run in parallel: copies needs an entry for every card, as it is indexed
    // without a check.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& [key, rarity, tier, name] = cards[i];
        Card card = catalogue_card(key, tier, name);
        card.rarity = rarity;
        for (std::uint64_t n = 0; n < copies[i]; ++n) {
            // The same id is both the key in the collection and the id inside the drawn card;
            // lookups by id rely on the two agreeing.
            Id id = Id::random();
            inv.cards.add(id, inventory_render_card(id, card));
        }
    }
    return inv;
}

TEST(LocalInventory, GroupsSortByEachKindInBothDirectionsStably) {
    // Grouping order is by (card key, rarity): a, b, c, d, e.
    const std::vector<std::tuple<std::string, Rarity, std::int16_t, std::string>> cards = {
        {"a", Rarity::Epic, 1, "Zed"},      {"b", Rarity::Normal, 3, "ab"}, {"c", Rarity::Epic, -1, "Ab"},
        {"d", Rarity::Legendary, 1, "Abc"}, {"e", Rarity::Normal, 3, "a"},
    };
    const std::vector<std::uint64_t> copies = {2, 1, 3, 2, 1};
    struct Case {
        std::uint8_t kind;
        bool ascending;
        std::string order;  // keys in list order
    };
    // Ties keep the a to e order in both directions, so descending is not ascending reversed. By
    // rarity, b and e are normal, a and c epic, d legendary: ascending gives "beacd", descending
    // "dacbe", where a reversal would give "dcaeb". Names compare by byte, capitals first: Ab,
    // Abc, Zed, a, ab gives "cdaeb". Kind 7 orders as the name sort does.
    const std::vector<Case> cases = {
        {kSortByRarity, true, "beacd"}, {kSortByRarity, false, "dacbe"}, {kSortByCount, true, "beadc"},
        {kSortByCount, false, "cadbe"}, {kSortByTier, true, "cadbe"},    {kSortByTier, false, "beadc"},
        {kSortByName, true, "cdaeb"},   {kSortByName, false, "beadc"},   {7, true, "cdaeb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << int(c.kind) << (c.ascending ? " ascending" : " descending"));
        PlayerLocalInventory inv = collection(cards, copies);
        // Kind and direction must be set before the regroup, which is what applies them.
        inv.sort_kind = c.kind;
        inv.ascending = c.ascending;
        inv.regroup_cards();
        std::string order;
        for (const auto& [key, rarity] : group_order(inv))
            order += key;
        EXPECT_EQ(order, c.order);
    }
}

TEST(LocalInventory, RegroupingFollowsChangesOfTheCollection) {
    PlayerLocalInventory inv = collection({{"a", Rarity::Rare, 1, "A"}, {"b", Rarity::Rare, 1, "B"}}, {1, 2});
    inv.regroup_cards();
    // The starting order is by count, descending: b with two copies comes before a with one.
    EXPECT_EQ(group_order(inv),
              (std::vector<std::pair<std::string, Rarity>>{{"b", Rarity::Rare}, {"a", Rarity::Rare}}));
    inv.cards.remove_by_type("b", Rarity::Rare);
    inv.cards.remove_by_type("b", Rarity::Rare);
    EXPECT_EQ(inv.grouped_cards.size(), 2u) << "the older grouping until the next regroup";
    // A group whose last copy is gone disappears; it does not stay with a count of zero.
    inv.regroup_cards();
    EXPECT_EQ(group_order(inv), (std::vector<std::pair<std::string, Rarity>>{{"a", Rarity::Rare}}));
}

TEST(LocalInventory, RemovingItemsNeverGoesBelowZero) {
    const CraftItem sulfur{"sulfur", Tier{1}, {}};
    const CraftItem iron{"iron", Tier{2}, {}};
    using Pairs = std::vector<std::pair<std::string, std::uint64_t>>;
    struct Case {
        const char* name;
        std::uint64_t sulfur;
        Pairs removed;
        std::vector<std::pair<std::string, std::uint64_t>> left;  // stacks in order
    };
    // A stack that reaches zero is dropped. Taking 7 or the largest count from 5 would wrap around
    // when subtracted unsigned (5 minus the largest is 6), so the result has to stop at zero. When
    // an id is repeated only its first pair counts: 5 - 1 = 4, not 3.
    const std::vector<Case> cases = {
        {"whole stack", 2, {{"sulfur", 2}}, {{"iron", 1}}},
        {"part of a stack", 5, {{"sulfur", 2}}, {{"sulfur", 3}, {"iron", 1}}},
        {"first pair only", 5, {{"sulfur", 1}, {"sulfur", 1}}, {{"sulfur", 4}, {"iron", 1}}},
        {"more than held", 5, {{"sulfur", 7}}, {{"iron", 1}}},
        {"largest count", 5, {{"sulfur", std::numeric_limits<std::uint64_t>::max()}}, {{"iron", 1}}},
        {"unknown id", 5, {{"gold", 3}}, {{"sulfur", 5}, {"iron", 1}}},
        {"several stacks", 5, {{"iron", 1}, {"sulfur", 1}}, {{"sulfur", 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness h;
        PlayerInventory inv;
        inv.items.add(CraftItemStack{sulfur, c.sulfur});
        inv.items.add(CraftItemStack{iron, 1});
        h.app->set_inventory(inv);
        h.app->remove_items(c.removed);
        const CraftItemCollection items = h.app->inventory.snapshot()->items;
        std::vector<std::pair<std::string, std::uint64_t>> left;
        for (const auto& stack : items.vec)
            left.emplace_back(stack.item.ty, stack.num);
        EXPECT_EQ(left, c.left);
        // The map of counts must match the stacks in vec; comparing sizes catches an entry left
        // behind for a dropped stack.
        ASSERT_EQ(items.map.size(), c.left.size());
        for (const auto& [id, n] : c.left)
            EXPECT_EQ(items.count(id), n);
    }
}

TEST(LocalInventory, WithoutAnInventoryNothingChangesAndNothingIsSent) {
    AppHarness h;
    h.app->remove_items({{"sulfur", 1}});
    RenderCard card{Id::random(), catalogue_card("knight")};
    h.app->alter_inventory(card, *h.network);
    EXPECT_FALSE(h.app->inventory.lock()->has_value());
    EXPECT_EQ(h.sent(), std::vector<Packet>{});
}

TEST(LocalInventory, MovingADeckCardBackToTheCollection) {
    AppHarness h;
    h.give_deck(32);
    RenderCard moved = h.app->inventory.snapshot()->deck.list.front();
    // The expected request carries this rarity, so it is set here whatever the deck card had.
    moved.card.rarity = Rarity::Normal;
    h.app->alter_inventory(moved, *h.network);
    {
        auto view = h.app->inventory.lock();
        const PlayerLocalInventory& inv = **view;
        EXPECT_EQ(inv.deck.map.size(), 31u);
        EXPECT_EQ(inv.deck.list.size(), 31u);
        EXPECT_FALSE(inv.deck.map.contains(moved.id));
        ASSERT_TRUE(inv.cards.map.contains(moved.id));
        // Unlike setting an inventory, a move regroups by itself: the group is there without a
        // call to regroup_cards.
        ASSERT_EQ(inv.grouped_cards.size(), 1u);
        EXPECT_EQ(inv.grouped_cards[0].ids, std::vector<Id>{moved.id});
    }
    // Reading the sent packets also empties them, which is why the later checks expect none
    // although this request went out.
    EXPECT_EQ(h.sent(),
              (std::vector<Packet>{packet::RequestInventoryCardToBackpack{"knight", Rarity::Normal}}));

    // The same card again, now stale: nothing changes and nothing is sent.
    h.app->alter_inventory(moved, *h.network);
    EXPECT_EQ(h.app->inventory.snapshot()->deck.map.size(), 31u);
    EXPECT_EQ(h.app->inventory.snapshot()->cards.map.size(), 1u);
    EXPECT_EQ(h.sent(), std::vector<Packet>{});

    // A card from an older inventory is stale as well.
    h.give_deck(32);
    // Staleness goes by id: the new deck has the same size but does not hold this card's id, so
    // nothing moves.
    h.app->alter_inventory(moved, *h.network);
    EXPECT_EQ(h.app->inventory.snapshot()->deck.map.size(), 32u);
    EXPECT_EQ(h.sent(), std::vector<Packet>{});

    // Offline, the server cannot hear of it: the card stays where the server has it.
    h.go_offline();
    // The false result tells the caller that the move did not happen.
    EXPECT_FALSE(h.app->alter_inventory(h.app->inventory.snapshot()->deck.list.front(), *h.network));
    EXPECT_EQ(h.app->inventory.snapshot()->deck.map.size(), 32u);
    EXPECT_TRUE(h.app->inventory.snapshot()->cards.map.empty());
}

// A miss is looked up every frame that shows it: it is reported once per id.
TEST(LocalInventory, CraftItemsAreLookedUpByTheirIdAndAnUnknownOneIsReportedOnce) {
    ScratchDir dir;
    AppHarness h;
    const CraftItem sulfur{"sulfur", Tier{2}, {}};
    h.app->craft_items.insert("sulfur", RenderCraftItem{sulfur, 0});
    EXPECT_EQ(h.app->get_item_by("sulfur"), sulfur);
    // Two unknown ids alternate, so remembering only the last one reported would log both again in
    // every round.
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_EQ(h.app->get_item_by("unknown-gem"), std::nullopt);
        EXPECT_EQ(h.app->get_item_by("unknown-cog"), std::nullopt);
    }
    const std::string records = dir.records();
    for (const char* id : {"unknown-gem", "unknown-cog"}) {
        const std::string record = std::string("Craft item \"") + id + "\" is not listed";
        const auto first = records.find(record);
        ASSERT_NE(first, std::string::npos) << records;
        EXPECT_EQ(records.find(record, first + 1), std::string::npos) << id << " reported again";
    }
}

TEST(WarnOnce, RemembersABoundedNumberOfNames) {
    ScratchDir dir;
    WarnOnce once("client::app");
    // Fills the memory exactly to its limit; each of these names is new and must still be
    // reported.
    for (std::size_t i = 0; i < kWarnOnceLimit; ++i)
        ASSERT_TRUE(once.first("name-" + std::to_string(i)));
    EXPECT_FALSE(once.first("name-0"));
    EXPECT_FALSE(once.first("one-too-many")) << "past the limit, new names are not reported";
    // A second name past the limit, so the check below can show that the closing note is logged
    // once and not for each refused name.
    EXPECT_FALSE(once.first("another"));
    const std::string records = dir.records();
    const auto note = records.find("further ones are not reported");
    ASSERT_NE(note, std::string::npos) << records;
    EXPECT_EQ(records.find("further ones are not reported", note + 1), std::string::npos);
}

}  // namespace
}  // namespace quillfen
