#include "game/card_collection.hpp"

#include <gtest/gtest.h>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A small card with the fields the collection reads (key and rarity) and one it ignores.
struct TestCard {
    std::string id;
    Rarity rarity = Rarity::Normal;
    std::int64_t attack = 0;
    bool operator==(const TestCard&) const = default;
    QUILLFEN_FIELDS(TestCard, id, rarity, attack)
};

// A drawn card: the collection reads the card inside it.
struct Drawn {
    Id id;
    TestCard card;
    bool operator==(const Drawn&) const = default;
};

TestCard card(std::string key, Rarity rarity, std::int64_t attack = 0) {
    return TestCard{std::move(key), rarity, attack};
}

std::vector<std::string> keys_of(const std::vector<TestCard>& list) {
    std::vector<std::string> out;
    for (const auto& c : list)
        out.push_back(c.id + ":" + std::to_string(c.attack));
    return out;
}

TEST(CardCollection, AddAppendsAndReplacesUnderAKnownKey) {
    CardCollection<TestCard> c;
    c.add(Id{"k2"}, card("a", Rarity::Rare, 1));
    ASSERT_EQ(c.map.size(), 1u);
    c.add(Id{"k1"}, card("b", Rarity::Rare, 2));
    EXPECT_EQ(keys_of(c.list), (std::vector<std::string>{"a:1", "b:2"}));

    c.add(Id{"k2"}, card("c", Rarity::Epic, 3));
    EXPECT_EQ(c.map.size(), 2u);
    EXPECT_EQ(c.map.at(Id{"k2"}), card("c", Rarity::Epic, 3));
    EXPECT_EQ(keys_of(c.list), (std::vector<std::string>{"a:1", "b:2", "c:3"}));

    // Erasing touches the map only; the list follows at the next rebuild.
    EXPECT_TRUE(c.erase(Id{"k2"}));
    EXPECT_FALSE(c.erase(Id{"k2"}));
    EXPECT_EQ(c.list.size(), 3u);
    c.rebuild();
    EXPECT_EQ(keys_of(c.list), (std::vector<std::string>{"b:2"}));
}

TEST(CardCollection, RemoveByTypeTakesOneCopyAndRebuildsInMapOrder) {
    CardCollection<TestCard> c;
    c.add(Id{"z"}, card("x", Rarity::Rare, 1));
    c.add(Id{"a"}, card("y", Rarity::Rare, 2));
    c.add(Id{"m"}, card("x", Rarity::Rare, 3));
    c.add(Id{"b"}, card("x", Rarity::Normal, 4));
    c.add(Id{"c"}, card("x", Rarity::Rare, 5));

    // No match (wrong rarity, wrong key, key differing in case): nothing changes, order kept.
    const std::pair<const char*, Rarity> misses[] = {
        {"x", Rarity::Epic}, {"q", Rarity::Rare}, {"X", Rarity::Rare}};
    for (const auto& [key, rarity] : misses) {
        c.remove_by_type(key, rarity);
        EXPECT_EQ(keys_of(c.list), (std::vector<std::string>{"x:1", "y:2", "x:3", "x:4", "x:5"}));
    }

    // Three matching copies: each call removes the last one in map order (keys a < b < c < m < z).
    c.remove_by_type("x", Rarity::Rare);
    EXPECT_EQ(keys_of(c.list), (std::vector<std::string>{"y:2", "x:4", "x:5", "x:3"}));
    c.remove_by_type("x", Rarity::Rare);
    EXPECT_EQ(keys_of(c.list), (std::vector<std::string>{"y:2", "x:4", "x:5"}));
    c.remove_by_type("x", Rarity::Rare);
    EXPECT_EQ(keys_of(c.list), (std::vector<std::string>{"y:2", "x:4"}));
    c.remove_by_type("x", Rarity::Rare);
    EXPECT_EQ(c.map.size(), 2u);
}

TEST(CardCollection, GroupsByKeyAndRarityOnly) {
    EXPECT_TRUE(CardCollection<TestCard>{}.group().empty());

    CardCollection<Drawn> c;
    const auto put = [&](const char* key, TestCard tc) { c.add(Id{key}, Drawn{Id{key}, std::move(tc)}); };
    put("k3", card("x", Rarity::Rare, 7));
    put("k1", card("x", Rarity::Rare, 9));  // first in map order: its card stands for the group
    put("k2", card("x", Rarity::Epic, 1));
    put("k4", card("y", Rarity::Rare, 2));

    const auto groups = c.group();
    const std::vector<CardGroup<TestCard>> expected{
        {card("x", Rarity::Rare, 9), {Id{"k1"}, Id{"k3"}}, 2},
        {card("x", Rarity::Epic, 1), {Id{"k2"}}, 1},
        {card("y", Rarity::Rare, 2), {Id{"k4"}}, 1},
    };
    EXPECT_EQ(groups, expected);

    c.remove_by_type("x", Rarity::Rare);
    ASSERT_EQ(c.list.size(), 3u);
    EXPECT_EQ(c.map.count(Id{"k3"}), 0u);
}

TEST(CardCollection, CardsKeyedByAnIdAreMatchedByItsText) {
    struct IdKeyed {
        Id id;
        Rarity rarity = Rarity::Normal;
    };
    CardCollection<IdKeyed> c;
    c.add(Id{"k1"}, IdKeyed{Id{"x"}, Rarity::Rare});
    c.add(Id{"k2"}, IdKeyed{Id{"x"}, Rarity::Rare});
    EXPECT_EQ(c.group().at(0).count, 2u);
    c.remove_by_type("x", Rarity::Rare);
    ASSERT_EQ(c.list.size(), 1u);
    EXPECT_EQ(c.map.count(Id{"k1"}), 1u);
}

TEST(CardCollection, WireRoundTripAndTextForm) {
    CardCollection<TestCard> c;
    c.add(Id{"b"}, card("x", Rarity::Epic, -1));
    c.add(Id{"a"}, card("y", Rarity::Normal, 2));
    const Bytes bytes{2, 1, 'a', 1, 'y', 0, 4,   1, 'b', 1, 'x', 2, 1,  // map, in key order
                      2, 1, 'x', 2, 1,   1, 'y', 0, 4};                 // list, in insertion order
    EXPECT_EQ(wire::encode(c), bytes);
    auto back = wire::decode<CardCollection<TestCard>>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_EQ(back.value(), c);

    // Map entries written in another order decode to the same collection.
    const Bytes swapped{2, 1, 'b', 1, 'x', 2, 1, 1, 'a', 1, 'y', 0, 4, 2, 1, 'x', 2, 1, 1, 'y', 0, 4};
    EXPECT_EQ(wire::decode<CardCollection<TestCard>>(swapped).value(), c);

    EXPECT_EQ(wire::to_text(c),
              "(Id(\"a\"), TestCard { id: \"y\", rarity: Normal, attack: 2 }), "
              "(Id(\"b\"), TestCard { id: \"x\", rarity: Epic, attack: -1 }), ");
    EXPECT_EQ(wire::to_text(CardCollection<TestCard>{}), "");
}

}  // namespace
}  // namespace quillfen
