#include "game/craft_item_collection.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

CraftItemStack stack(std::string id, std::uint64_t num) {
    return CraftItemStack{CraftItem{std::move(id), Tier{1}, std::nullopt}, num};
}

// Every id has exactly one stack and a map entry equal to its count, and nothing else.
void expect_in_step(const CraftItemCollection& c) {
    EXPECT_EQ(c.vec.size(), c.map.size());
    for (const auto& s : c.vec)
        EXPECT_EQ(c.count(s.item.ty), s.num) << s.item.ty;
}

TEST(CraftItemCollection, AddKeepsStacksAndMapInStep) {
    CraftItemCollection c;
    c.add(stack("ore", 3));
    c.add(stack("gem", 2));
    c.add(stack("ore", 5));
    ASSERT_EQ(c.vec.size(), 2u);
    EXPECT_EQ(c.vec[0], stack("ore", 8));
    EXPECT_EQ(c.vec[1], stack("gem", 2));
    expect_in_step(c);

    // Counts stop at the largest value instead of wrapping.
    c.add(stack("gem", std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(c.count("gem"), std::numeric_limits<std::uint64_t>::max());
    expect_in_step(c);
}

TEST(CraftItemCollection, AddRepairsADecodedValueOutOfStep) {
    // A stale count for an id without a stack, and a stack whose id has no count.
    const Bytes bytes{1, 3, 'o', 'r', 'e', 2, 0, 4,  // vec: ore x4, no map entry
                      1, 3, 'g', 'e', 'm', 9};       // map: gem -> 9, no stack
    auto decoded = wire::decode<CraftItemCollection>(bytes);
    ASSERT_TRUE(decoded.ok()) << wire::to_text(decoded.error());
    CraftItemCollection c = decoded.value();
    c.add(stack("ore", 1));
    c.add(stack("gem", 2));
    EXPECT_EQ(c.count("ore"), 5u);
    EXPECT_EQ(c.count("gem"), 2u);
    expect_in_step(c);
}

TEST(CraftItemCollection, RemoveItemsNeverWrapsBelowZero) {
    CraftItemCollection c;
    c.add(stack("a", 2));
    c.add(stack("b", 5));
    c.add(stack("c", 1));
    c.add(stack("d", 4));
    // a loses all, b loses 2 (only the first pair for b counts), c loses more than it has,
    // d is not listed; the unknown id is ignored.
    c.remove_items({{"b", 2}, {"a", 2}, {"b", 1}, {"c", 7}, {"zz", 1}});
    ASSERT_EQ(c.vec.size(), 2u);
    EXPECT_EQ(c.vec[0], stack("b", 3));
    EXPECT_EQ(c.vec[1], stack("d", 4));
    expect_in_step(c);
    EXPECT_EQ(c.count("a"), 0u);
}

TEST(CraftItemCollection, BytesAndTextForm) {
    CraftItemCollection c;
    c.add(CraftItemStack{CraftItem{"gem", Tier{-2}, Recipe{{{"ore", 2}}}}, 3});
    const Bytes bytes{1, 3, 'g', 'e', 'm', 3, 1, 1, 3, 'o', 'r', 'e', 2, 3,  // vec
                      1, 3, 'g', 'e', 'm', 3};                               // map
    EXPECT_EQ(wire::encode(c), bytes);
    EXPECT_EQ(wire::decode<CraftItemCollection>(bytes).value(), c);
    EXPECT_EQ(wire::to_text(c), "CraftItemCollection { vec: [[3] (T-2) gem], map: {\"gem\": 3} }");
}

}  // namespace
}  // namespace quillfen
