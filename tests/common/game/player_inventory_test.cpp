/*
 * Checks the whole inventory in its two outward forms, the compact bytes and the indented JSON
 * text. The byte test builds a value, compares its encoding with a hand-written list and decodes
 * it back; the text tests compare the printout with fixed strings. Field order is part of both
 * forms, so reordering the fields would break these tests.
 */
#include "game/player_inventory.hpp"

#include <gtest/gtest.h>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PlayerInventory, BytesInWireOrder) {
    PlayerInventory inv;
    inv.id = "p";
    inv.deck.map[{"x", Rarity::Epic}] = 2;
    // Adding one stack fills both the stack list and the count map, which is why gem appears twice
    // in the bytes below.
    inv.items.add(CraftItemStack{CraftItem{"gem", Tier{-1}, std::nullopt}, 3});
    inv.is_fresh = true;
    inv.updated = -2;
    const Bytes bytes{1, 'p',                          // id
                      1, 1,   'x', 2,   2,             // deck: ("x", Epic) -> 2
                      0,                               // cards: empty
                      1, 3,   'g', 'e', 'm', 1, 0, 3,  // items.vec: gem, tier -1, no recipe, 3
                      1, 3,   'g', 'e', 'm', 3,        // items.map: gem -> 3
                      1, 3};                           // is_fresh, updated -2
    EXPECT_EQ(wire::encode(inv), bytes);
    auto back = wire::decode<PlayerInventory>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_EQ(back.value(), inv);

    Bytes bad_bool = bytes;
    // The last field takes a single byte here, so the second byte from the end is is_fresh. A
    // boolean must be 0 or 1, and 2 is refused instead of being read as true.
    bad_bool[bad_bool.size() - 2] = 2;
    EXPECT_EQ(wire::decode<PlayerInventory>(bad_bool).error(),
              (wire::WireError{wire::InvalidBooleanValue{2}}));
}

TEST(PlayerInventory, TextFormIsIndentedJson) {
    PlayerInventory empty;
    empty.id = "p";
    // Empty maps and lists stay on one line as {} and [], while the items object is still opened
    // because its two members are always printed.
    EXPECT_EQ(wire::to_text(empty),
              "{\n"
              "  \"id\": \"p\",\n"
              "  \"deck\": {},\n"
              "  \"cards\": {},\n"
              "  \"items\": {\n"
              "    \"vec\": [],\n"
              "    \"map\": {}\n"
              "  },\n"
              "  \"is_fresh\": false,\n"
              "  \"updated\": 0\n"
              "}");

    PlayerInventory inv;
    inv.id = "q";
    inv.deck.map[{"x", Rarity::Epic}] = 2;
    inv.cards.map[{"x", Rarity::Normal}] = 1;
    // The recipe has one ingredient, printed as a two-element array of name and amount inside the
    // recipe's own array. An item without a recipe is not covered by this text.
    inv.items.add(CraftItemStack{CraftItem{"ore", Tier{2}, Recipe{{{"gem", 4}}}}, 1});
    inv.updated = 9;
    EXPECT_EQ(wire::to_text(inv),
              "{\n"
              "  \"id\": \"q\",\n"
              "  \"deck\": {\n"
              "    \"x (Epic)\": 2\n"
              "  },\n"
              "  \"cards\": {\n"
              "    \"x (Normal)\": 1\n"
              "  },\n"
              "  \"items\": {\n"
              "    \"vec\": [\n"
              "      {\n"
              "        \"item\": {\n"
              "          \"ty\": \"ore\",\n"
              "          \"tier\": 2,\n"
              "          \"recipe\": [\n"
              "            [\n"
              "              \"gem\",\n"
              "              4\n"
              "            ]\n"
              "          ]\n"
              "        },\n"
              "        \"num\": 1\n"
              "      }\n"
              "    ],\n"
              "    \"map\": {\n"
              "      \"ore\": 1\n"
              "    }\n"
              "  },\n"
              "  \"is_fresh\": false,\n"
              "  \"updated\": 9\n"
              "}");
}

TEST(PlayerInventory, PrintingNeverStopsOnOddTexts) {
    PlayerInventory inv;
    // The byte 0xFF can never occur in valid UTF-8, so this id cannot be printed as it stands, yet
    // the rest of the inventory must still come out.
    inv.id = std::string{"bad\xFF"};
    inv.cards.map[{"a (Rare)", Rarity::Normal}] = 1;  // a key that looks like a name: still its own member
    inv.cards.map[{"a", Rarity::Rare}] = 2;
    const std::string text = wire::to_text(inv);
    // Key and rarity are joined into one member name, so the two entries give similar names.
    // Searching for the counts 1 and 2 as well shows that neither entry has replaced the other.
    EXPECT_NE(text.find("\"a (Rare) (Normal)\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"a (Rare)\": 2"), std::string::npos) << text;
}

}  // namespace
}  // namespace quillfen
