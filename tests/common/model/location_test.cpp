/*
 * Pins the wire and text forms of card locations, card kinds, tiers, and craft items with their
 * recipes and stacks. Good values go through encode, decode and print where the type has those
 * forms; bad bytes must give one exact error. Small values nest in larger ones: a tier sits in an
 * item and an item in a stack, so a change to an inner layout shows up in several tests.
 */
#include "model/location.hpp"

#include <gtest/gtest.h>

#include "model/card_kind.hpp"
#include "model/craft_item_stack.hpp"
#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Location, BytesAndTextForms) {
    // The first three locations carry an id after the index byte; the last two are that byte
    // alone. An empty id still sends its zero length.
    const std::tuple<Location, Bytes, const char*> cases[] = {
        {location::Deck{Id{"ab"}}, {0, 2, 97, 98}, "Deck(Id(\"ab\"))"},
        {location::Hand{Id{"ab"}}, {1, 2, 97, 98}, "Hand(Id(\"ab\"))"},
        {location::Row{Id{""}}, {2, 0}, "Row(Id(\"\"))"},
        {location::Void{}, {3}, "Void"},
        {location::Mouse{}, {4}, "Mouse"},
    };
    for (const auto& [loc, bytes, text] : cases) {
        EXPECT_EQ(wire::encode(loc), bytes);
        auto back = wire::decode<Location>(bytes);
        ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
        EXPECT_EQ(back.value(), loc);
        EXPECT_EQ(wire::to_text(loc), text);
    }
    EXPECT_EQ(wire::decode<Location>(Bytes{5}).error(),
              (wire::WireError{wire::UnexpectedVariant{"Location", 0, 4, 5}}));
    // The id claims three bytes and one is present, so two are reported as lacking.
    EXPECT_EQ(wire::decode<Location>(Bytes{1, 3, 'a'}).error(), (wire::WireError{wire::UnexpectedEnd{2}}));
}

TEST(CardKind, NamesBytesAndErrors) {
    // Runs over the whole index range, 0 to 10; the check on 11 below shows that the range ends
    // there.
    for (std::uint8_t i = 0; i <= 10; ++i) {
        const auto kind = static_cast<CardKind>(i);
        EXPECT_EQ(wire::encode(kind), Bytes{i});
        EXPECT_EQ(display(kind), wire::to_text(kind));
    }
    EXPECT_EQ(display(CardKind::Peasant), "Peasant");
    EXPECT_EQ(wire::decode<CardKind>(Bytes{11}).error(),
              (wire::WireError{wire::UnexpectedVariant{"CardKind", 0, 10, 11}}));
    // One Hero or Special is enough, whatever other kinds stand beside it.
    EXPECT_TRUE(is_unscaled({CardKind::Demon, CardKind::Hero}));
    EXPECT_TRUE(is_unscaled({CardKind::Special}));
    EXPECT_FALSE(is_unscaled({CardKind::Demon, CardKind::Royal}));
}

TEST(Tier, FormsAndWidth) {
    EXPECT_EQ(display(Tier{-3}), "-3");
    EXPECT_EQ(display(Tier{12}), "12");
    EXPECT_EQ(wire::to_text(Tier{-3}), "Tier(-3)");
    // Zigzag maps -32768 to 65535 and 32767 to 65534, so both ends of the 16-bit range fit the two
    // bytes after the 0xFB marker.
    EXPECT_EQ(wire::encode(Tier{-32768}), (Bytes{0xFB, 0xFF, 0xFF}));
    EXPECT_EQ(wire::encode(Tier{32767}), (Bytes{0xFB, 0xFE, 0xFF}));
    EXPECT_EQ(wire::decode<Tier>(Bytes{0xFC, 0, 0, 0, 0}).error(),
              (wire::WireError{wire::InvalidIntegerType{wire::IntegerType::I16, wire::IntegerType::I32}}));
}

TEST(CraftItem, BytesAndTextForms) {
    // An absent recipe is 0, while a present but empty one is 1, 0, and the two must stay
    // distinct. In the last row tier -1 becomes 1, then come the presence byte, two entries, and
    // each name with its quantity. Quantities are unsigned and are not zigzagged.
    const std::pair<CraftItem, Bytes> items[] = {
        {CraftItem{"a", Tier{1}, std::nullopt}, {1, 'a', 2, 0}},
        {CraftItem{"a", Tier{1}, Recipe{}}, {1, 'a', 2, 1, 0}},
        {CraftItem{"", Tier{-1}, Recipe{{{"a", 2}, {"b", 1}}}}, {0, 1, 1, 2, 1, 0x61, 2, 1, 0x62, 1}},
    };
    for (const auto& [item, bytes] : items) {
        EXPECT_EQ(wire::encode(item), bytes);
        auto back = wire::decode<CraftItem>(bytes);
        ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
        EXPECT_EQ(back.value(), item);
    }
    EXPECT_EQ(wire::encode(Recipe{{{"a", 2}, {"b", 1}}}), (Bytes{2, 1, 0x61, 2, 1, 0x62, 1}));

    const CraftItemStack sulfur{CraftItem{"sulfur", Tier{2}, std::nullopt}, 3};
    // The stack prints its count, tier and name; the recipe is left out, even when one is present.
    EXPECT_EQ(wire::to_text(sulfur), "[3] (T2) sulfur");
    const std::vector<CraftItemStack> won{sulfur, {CraftItem{"x", Tier{-1}, Recipe{}}, 1}};
    EXPECT_EQ(wire::to_text(won), "[[3] (T2) sulfur, [1] (T-1) x]");
    EXPECT_EQ(wire::encode(sulfur), (Bytes{6, 's', 'u', 'l', 'f', 'u', 'r', 4, 0, 3}));

    // The 0xFF in the fourth row stands where a quantity should start and is a reserved marker. In
    // the last row the recipe's presence byte is lacking, hence 1.
    const std::pair<Bytes, wire::WireError> errors[] = {
        {{1, 'a', 2, 2}, wire::UnexpectedVariant{"Option", 0, 1, 2}},
        {{1, 0xFF, 2, 0}, wire::Utf8{0, 1}},
        {{1, 'a', 0xFC, 0, 0, 0, 0, 0},
         wire::InvalidIntegerType{wire::IntegerType::I16, wire::IntegerType::I32}},
        {{1, 'a', 2, 1, 1, 1, 'b', 0xFF},
         wire::InvalidIntegerType{wire::IntegerType::U64, wire::IntegerType::Reserved}},
        {{1, 'a', 2}, wire::UnexpectedEnd{1}},
    };
    for (const auto& [bytes, error] : errors)
        EXPECT_EQ(wire::decode<CraftItem>(bytes).error(), error) << wire::to_text(error);
}

}  // namespace
}  // namespace quillfen
