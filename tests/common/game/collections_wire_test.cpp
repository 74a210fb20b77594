/*
 * Pins the exact bytes and printed text of two collections, and the errors that damaged input
 * gives. Each value is encoded, compared with bytes written by hand and decoded back, so a change
 * of format fails even if encoding and decoding still agree.
 */
#include <gtest/gtest.h>

#include "game/id_collection.hpp"
#include "game/inventory_card_collection.hpp"
#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(IdCollection, BytesAndTextForm) {
    const IdCollection ids{{Id{"a"}, Id{"bc"}}};
    const Bytes bytes{2, 1, 'a', 2, 'b', 'c'};
    EXPECT_EQ(wire::encode(ids), bytes);
    EXPECT_EQ(wire::decode<IdCollection>(bytes).value(), ids);
    EXPECT_EQ(wire::to_text(ids), "IdCollection([Id(\"a\"), Id(\"bc\")])");
    EXPECT_EQ(wire::to_text(IdCollection{}), "IdCollection([])");
    // The count promises two ids but the input ends after the first, where one more byte was
    // needed.
    EXPECT_EQ(wire::decode<IdCollection>(Bytes{2, 1, 'a'}).error(),
              (wire::WireError{wire::UnexpectedEnd{1}}));
}

TEST(InventoryCardCollection, BytesRepeatedKeysAndErrors) {
    InventoryCardCollection c;
    c.map[{"x", Rarity::Epic}] = 2;
    c.map[{"x", Rarity::Normal}] = 300;
    // Entries go out in key order, Normal (0) before Epic (2), although Epic was added first. The
    // count 300 does not fit the one-byte form: 0xFB announces two bytes, low byte first, and
    // 0x012C is 300.
    const Bytes bytes{2, 1, 'x', 0, 0xFB, 0x2C, 0x01, 1, 'x', 2, 2};
    EXPECT_EQ(wire::encode(c), bytes);
    EXPECT_EQ(wire::decode<InventoryCardCollection>(bytes).value(), c);
    EXPECT_EQ(c.count("x", Rarity::Normal), 300u);
    EXPECT_EQ(c.count("x", Rarity::Rare), 0u);
    EXPECT_EQ(wire::to_text(c), "InventoryCardCollection({(\"x\", Normal): 300, (\"x\", Epic): 2})");

    // The same (key, rarity) twice: the later count wins.
    const auto twice = wire::decode<InventoryCardCollection>(Bytes{2, 1, 'x', 1, 5, 1, 'x', 1, 7});
    ASSERT_TRUE(twice.ok());
    EXPECT_EQ(twice.value().map.size(), 1u);
    EXPECT_EQ(twice.value().count("x", Rarity::Rare), 7u);

    // In turn: a rarity index above the highest, 3; a text whose only byte opens a UTF-8 sequence
    // that never continues; and an entry that ends before its count.
    const std::pair<Bytes, wire::WireError> bad[] = {
        {{1, 1, 'x', 4, 1}, wire::UnexpectedVariant{"Rarity", 0, 3, 4}},
        {{1, 1, 0xC3, 0, 1}, wire::Utf8{0, std::nullopt}},
        {{1, 1, 'x', 0}, wire::UnexpectedEnd{1}},
    };
    for (const auto& [input, error] : bad)
        EXPECT_EQ(wire::decode<InventoryCardCollection>(input).error(), error) << wire::to_text(error);
}

}  // namespace
}  // namespace quillfen
