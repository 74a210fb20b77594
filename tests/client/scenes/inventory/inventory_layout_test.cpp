// The inventory page's layout and rules: the craft and deck grids at a few widths, the page
// height, the deck counter, the deck sort, the craftable rule and the upgrade amounts and
// chance label.
#include "scenes/inventory/inventory_layout.hpp"

#include <limits>

#include <gtest/gtest.h>

#include "scenes/inventory/craft_section.hpp"
#include "scenes/inventory/deck_sort.hpp"
#include "scenes/inventory/upgrade_window.hpp"

namespace quillfen {
namespace {

using namespace inventory;

// Centres are 136 apart and a row ends after the card whose centre plus 200 reaches the width. The
// fifth card gives 1216 and the row goes on; the sixth gives 1352 and ends it. The accumulator
// grows by 204 at each break, so the seventh card, alone on an unfinished row, adds nothing to it.
TEST(InventoryLayout, TheCraftGridBreaksAfterTheCardThatReachesTheEdge) {
    const CraftGridLayout wide = craft_grid_layout(7, Point{0.0f, -100.0f}, 1336.0f);
    ASSERT_EQ(wide.centres.size(), 7u);
    EXPECT_EQ(wide.centres[0], (Point{472.0f, 222.0f}));
    EXPECT_EQ(wide.centres[5], (Point{1152.0f, 222.0f})) << "1152 + 200 reaches 1336: the row ends";
    EXPECT_EQ(wide.centres[6], (Point{472.0f, 426.0f}));
    EXPECT_FLOAT_EQ(wide.acc, 124.0f + 204.0f);

    // At 600 wide even the first card ends its row, since 472 + 200 = 672.
    const CraftGridLayout narrow = craft_grid_layout(3, Point{}, 600.0f);
    EXPECT_EQ(narrow.centres[2], (Point{472.0f, 322.0f + 2 * 204.0f}));
    EXPECT_FLOAT_EQ(narrow.acc, 224.0f + 3 * 204.0f) << "one card per row: a break after each, the last too";
    EXPECT_FLOAT_EQ(craft_grid_layout(0, Point{}, 1336.0f).acc, 224.0f);
}

// Centres start at 518.4, which is the deck's left edge of 416 plus half a card, and step by
// 212.8. At 800 wide the second is at 731.2 and a third would be at 944, off the screen. At 500
// the first centre is already past the edge, yet a row still takes one card.
TEST(InventoryLayout, DeckCardsPerRowFollowTheWidth) {
    struct Case {
        float width;
        std::size_t per_row;
    };
    for (const Case c : {Case{800.0f, 2}, Case{1336.0f, 4}, Case{1920.0f, 7}, Case{500.0f, 1}}) {
        SCOPED_TRACE(c.width);
        const std::vector<Point> at = deck_grid_layout(16, 1000.0f, c.width);
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].x, 518.4f + static_cast<float>(i % c.per_row) * 212.8f, 0.01f) << i;
            EXPECT_NEAR(at[i].y, 1156.8f + static_cast<float>(i / c.per_row) * 329.6f, 0.01f) << i;
        }
    }
    // The empty deck area is four rows high, 4 * 329.6 = 1318.4. The collection's drop area ends
    // at 384 and the deck's begins at 416, so one release point cannot fall in both.
    EXPECT_EQ(deck_area(848.0f, 1336.0f), (Rect{416.0f, 848.0f, 936.0f, 1318.4f}));
    EXPECT_EQ(collection_drop_area(848.0f), (Rect{32.0f, 848.0f, 352.0f, 1318.4f}));
    EXPECT_EQ(card_rect(Point{100.0f, 200.0f}, 0.5f), (Rect{36.0f, 102.0f, 128.0f, 196.0f}));
}

TEST(InventoryLayout, ThePageGrowsToHoldTheWholeDeck) {
    // Eight deck rows need less than 4500 here, so the page keeps its minimum height.
    EXPECT_FLOAT_EQ(page_content_height(7, 32, 1336.0f), 4500.0f);
    // 800 wide: two deck cards per row, 16 rows below the deck's top at 644.
    EXPECT_NEAR(page_content_height(0, 32, 800.0f), 644.0f + 156.8f + 15 * 329.6f + 156.8f + 64.0f, 0.05f);
    // Many craft rows push the deck down as well.
    const float top = deck_top(craft_grid_layout(40, Point{}, 600.0f).acc);
    // With no deck cards the deck area still counts with its full 1318.4.
    EXPECT_NEAR(page_content_height(40, 0, 600.0f), top + 1318.4f + 64.0f, 0.05f);
    // Forty craft rows of one card bring the accumulator to 224 + 40 * 204 = 8384. The deck's top
    // past 4500 shows that the height checked above comes from the content and not from the
    // minimum.
    EXPECT_GT(top, 4500.0f);
}

TEST(InventoryLayout, TheCounterIsDarkOnlyForAFullDeck) {
    EXPECT_EQ(deck_counter_text(12), "Deck 12/32");
    EXPECT_EQ(deck_counter_text(0), "Deck 0/32");
    const Color full{57, 57, 66, 255};
    const Color short_{194, 63, 16, 255};
    // 31 and 33 stand on either side of the limit: a deck over 32 gets the same warning colour as
    // one under it.
    for (const auto& [n, c] :
         {std::pair{32u, full}, std::pair{31u, short_}, std::pair{33u, short_}, std::pair{0u, short_}}) {
        const Color got = deck_counter_color(n);
        EXPECT_EQ((std::array{got.r, got.g, got.b, got.a}), (std::array{c.r, c.g, c.b, c.a})) << n;
    }
}

// The id names this one copy and is what the deck's map is keyed by; the key names the catalogue
// card it is a copy of.
RenderCard deck_card(const char* id, const char* key, Rarity rarity, std::int16_t tier,
                     std::optional<std::string> name = {}) {
    Card card;
    card.id = key;
    card.rarity = rarity;
    card.tier = Tier{tier};
    card.name = std::move(name);
    return RenderCard{Id{id}, card};
}

// Reads the list, which holds the order a sort leaves; the map stays ordered by id.
std::vector<std::string> order(const CardCollection<RenderCard>& deck) {
    std::vector<std::string> ids;
    for (const RenderCard& c : deck.list)
        ids.push_back(c.id.text);
    return ids;
}

// Cards are added as d, a, c, b so that insertion order differs from map order. The Rare pair then
// comes out as c, d although d was added first: a sort starts from the map and not from the list
// as it stood.
TEST(InventoryLayout, DeckSortsPutTheLargestKeyFirstAndKeepTiesInMapOrder) {
    CardCollection<RenderCard> deck;
    deck.add(Id{"d"}, deck_card("d", "zed", Rarity::Rare, 1, "Zed"));
    deck.add(Id{"a"}, deck_card("a", "ab", Rarity::Normal, 3, "Ab"));
    deck.add(Id{"c"}, deck_card("c", "a", Rarity::Rare, 2, "A"));
    deck.add(Id{"b"}, deck_card("b", "leg", Rarity::Legendary, 1, "Leg"));

    sort_deck(deck, DeckSortKey::Rarity);
    EXPECT_EQ(order(deck), (std::vector<std::string>{"b", "c", "d", "a"})) << "Rare ties keep map order c, d";
    sort_deck(deck, DeckSortKey::Tier);
    EXPECT_EQ(order(deck), (std::vector<std::string>{"a", "c", "b", "d"}));
    sort_deck(deck, DeckSortKey::Name);
    EXPECT_EQ(order(deck), (std::vector<std::string>{"d", "b", "a", "c"})) << "Zed, Leg, Ab, A";
    // Sorting again by the same key must not reverse the order.
    sort_deck(deck, DeckSortKey::Name);
    EXPECT_EQ(order(deck), (std::vector<std::string>{"d", "b", "a", "c"})) << "always descending";

    CardCollection<RenderCard> one;
    one.add(Id{"x"}, deck_card("x", "x", Rarity::Normal, 1));
    sort_deck(one, DeckSortKey::Tier);
    EXPECT_EQ(order(one), (std::vector<std::string>{"x"}));

    // The flags stand for rarity, tier and name in that order, and when several are set the last
    // one wins.
    EXPECT_EQ(deck_sort_choice(true, true, true), DeckSortKey::Name);
    EXPECT_EQ(deck_sort_choice(true, true, false), DeckSortKey::Tier);
    EXPECT_EQ(deck_sort_choice(true, false, false), DeckSortKey::Rarity);
    EXPECT_EQ(deck_sort_choice(false, false, false), std::nullopt);
}

TEST(InventoryLayout, ACardIsCraftableWhenEveryRecipeItemIsHeldInFull) {
    CraftItemCollection held;
    held.add(CraftItemStack{CraftItem{"cog", Tier{1}, std::nullopt}, 2});
    held.add(CraftItemStack{CraftItem{"gem", Tier{2}, std::nullopt}, 1});
    const CraftItemCollection none;
    struct Case {
        std::optional<Recipe> recipe;
        // A reference, so the collections above must outlive the table of cases.
        const CraftItemCollection& items;
        bool craftable;
        const char* what;
    };
    // A missing recipe and an empty one are opposites: without a recipe a card can never be
    // crafted, while an empty recipe is met even by an empty collection.
    const Case cases[] = {
        {std::nullopt, held, false, "no recipe"},
        {Recipe{}, none, true, "an empty recipe needs nothing"},
        {Recipe{{{"cog", 2}, {"gem", 1}}}, held, true, "exactly enough"},
        {Recipe{{{"cog", 3}}}, held, false, "3 asked, 2 held"},
        {Recipe{{{"sulfur", 1}}}, held, false, "not held at all"},
        {Recipe{{{"cog", 1}}}, none, false, "no items"},
    };
    for (const Case& c : cases) {
        Card card;
        card.recipe = c.recipe;
        EXPECT_EQ(is_craftable(card, c.items), c.craftable) << c.what;
    }
}

// "Penalty" is marked as listed here, so only its key can keep it out; "skeleton" is kept out by
// the flag.
TEST(InventoryLayout, TheCraftListSkipsPenaltyAndUnlistedCards) {
    ConcurrentMap<std::string, Card> catalogue;
    for (const auto& [key, listed] :
         {std::pair{"fire_imp", true}, std::pair{"Penalty", true}, std::pair{"skeleton", false}}) {
        Card card;
        card.id = key;
        card.is_listed = listed;
        catalogue.insert(key, card);
    }
    const std::vector<RenderCard> list = build_craft_list(catalogue);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].card.id, "fire_imp");
    EXPECT_FLOAT_EQ(list[0].scale, 0.5f);
    EXPECT_TRUE(list[0].shadow);
    EXPECT_FALSE(list[0].faded);
}

// Amounts stay between 0 and the largest 64-bit value. The bound has to be tested before adding,
// because kMax - 10 + 50 would overflow a signed integer, which is undefined behaviour. At the
// upper bound a decrease still works as usual.
TEST(InventoryLayout, AmountsSaturateAtTheirBounds) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t amount;
        std::int64_t change;
        std::int64_t expected;
    };
    const Case cases[] = {
        {0, -50, 0},           {0, -1000, 0},      {30, -50, 0},
        {1030, -1000, 30},     {0, 1000, 1000},    {2000, 1000, 3000},
        {kMax - 10, 50, kMax}, {kMax, 1000, kMax}, {kMax, -100, kMax - 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(change_amount(c.amount, c.change), c.expected) << c.amount << " " << c.change;
}

// The text has just enough digits to give back the same float, so 0.1f reads "0.1" and not
// "0.100000001". Very small and very large values are written out without an exponent.
TEST(InventoryLayout, TheChanceShowsItsShortestDecimalForm) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {12.5f, "12.5"},
        {50.0f, "50"},
        {0.1f, "0.1"},
        {33.333332f, "33.333332"},
        {100.0f, "100"},
        {0.0000001f, "0.0000001"},
        {1e10f, "10000000000"},
    };
    for (const auto& [chance, text] : cases)
        EXPECT_EQ(chance_text(chance), text);
}

// Legendary has nothing above it and stays as it is. The preview takes a fixed id in place of the
// source card's "x", so it does not pass for the copy in the deck.
TEST(InventoryLayout, ThePreviewIsOneRarityHigher) {
    const std::pair<Rarity, Rarity> cases[] = {{Rarity::Normal, Rarity::Rare},
                                               {Rarity::Rare, Rarity::Epic},
                                               {Rarity::Epic, Rarity::Legendary},
                                               {Rarity::Legendary, Rarity::Legendary}};
    for (const auto& [from, to] : cases) {
        const RenderCard preview = upgrade_preview(deck_card("x", "imp", from, 1));
        EXPECT_EQ(preview.card.rarity, to);
        EXPECT_EQ(preview.id, Id{"dummy"});
        EXPECT_FLOAT_EQ(preview.scale, 1.0f);
    }
}

}  // namespace
}  // namespace quillfen
