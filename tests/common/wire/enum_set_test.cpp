/*
 * Holds EnumSet to the behaviour of std::set over the same enum: insert and erase results,
 * ascending iteration, bytes, text and decode errors. Most checks run one input through both types
 * and compare the outcomes, so that either could read what the other wrote.
 */
#include "wire/enum_set.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quillfen::wire {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The enumerators run from 0 without gaps, and the 5 given to EnumSet below is their number. Tag 5
// is therefore the first one a decode must refuse.
enum class Suit : std::uint8_t { Clubs, Diamonds, Hearts, Spades, Stars };
QUILLFEN_ENUM(Suit, Clubs, Diamonds, Hearts, Spades, Stars)
using Suits = EnumSet<Suit, 5>;

TEST(EnumSet, SetInterfaceInAscendingOrder) {
    Suits s{Suit::Spades, Suit::Clubs};
    EXPECT_TRUE(s.insert(Suit::Hearts).second);
    EXPECT_FALSE(s.insert(Suit::Clubs).second);
    // Inserting a member that is already there still returns an iterator to it.
    EXPECT_EQ(*s.insert(Suit::Hearts).first, Suit::Hearts);
    EXPECT_EQ(std::vector<Suit>(s.begin(), s.end()),
              (std::vector<Suit>{Suit::Clubs, Suit::Hearts, Suit::Spades}));
    EXPECT_EQ(s.size(), 3u);
    EXPECT_TRUE(s.contains(Suit::Hearts));
    EXPECT_EQ(s.count(Suit::Diamonds), 0u);
    EXPECT_EQ(s.erase(Suit::Hearts), 1u);
    EXPECT_EQ(s.erase(Suit::Hearts), 0u);
    EXPECT_EQ(s, (Suits{Suit::Spades, Suit::Clubs}));
    EXPECT_NE(s, Suits{});
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.begin(), s.end());
}

// The enum set must be byte-for-byte and text-for-text the std::set it stands for.
TEST(EnumSet, WireAndTextFormsOfTheOrderedSet) {
    const std::vector<std::set<Suit>> cases{
        {},
        {Suit::Stars},
        {Suit::Diamonds, Suit::Clubs},
        {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades, Suit::Stars}};
    for (const auto& want : cases) {
        // Filled from the std::set's own range, so both hold the same members before their forms
        // are compared.
        const Suits s(want.begin(), want.end());
        EXPECT_EQ(encode(s), encode(want));
        EXPECT_EQ(encoded_size(s), encode(want).size());
        EXPECT_EQ(to_text(s), to_text(want));
        EXPECT_EQ(decode<Suits>(encode(want)).value(), s);
    }
    EXPECT_EQ(to_text(Suits{Suit::Hearts, Suit::Clubs}), "{Clubs, Hearts}");
    // The count 2, then Diamonds as 1 and Stars as 4: ascending, although Stars is given first.
    EXPECT_EQ(encode(Suits{Suit::Stars, Suit::Diamonds}), (Bytes{2, 1, 4}));
}

TEST(EnumSet, DecodeAcceptsAnyOrderAndRepeatsAndRejectsStrangers) {
    struct Case {
        Bytes bytes;
        Suits want;
    };
    // The leading count is the number of entries on the wire, not of distinct members: in the
    // second case four entries leave two suits.
    const std::vector<Case> good{
        {{3, 4, 0, 2}, {Suit::Clubs, Suit::Hearts, Suit::Stars}},
        {{4, 1, 1, 3, 1}, {Suit::Diamonds, Suit::Spades}},
        {{0}, {}},
    };
    for (const auto& c : good) {
        auto back = decode<Suits>(c.bytes);
        ASSERT_TRUE(back.ok()) << to_text(back.error());
        EXPECT_EQ(back.value(), c.want);
        // Reads the same bytes as a std::set, writes that out and decodes it again, so both types
        // must agree on unsorted and repeated input.
        EXPECT_EQ(back.value(), decode<Suits>(encode(decode<std::set<Suit>>(c.bytes).value())).value());
    }
    struct Bad {
        Bytes bytes;
        WireError error;
    };
    // The third case claims 2^56 members but holds one, so it fails when the second is read. In
    // the last, the tag's value 1 would be valid, but it comes in the 64-bit form and tags are
    // read as U32.
    const std::vector<Bad> bad{
        {{2, 1, 5}, UnexpectedVariant{"Suit", 0, 4, 5}},
        {{2, 1}, UnexpectedEnd{1}},
        {{253, 0, 0, 0, 0, 0, 0, 0, 1, 0}, UnexpectedEnd{1}},
        {{1, 253, 1, 0, 0, 0, 0, 0, 0, 0}, InvalidIntegerType{IntegerType::U32, IntegerType::U64}},
    };
    for (const auto& c : bad) {
        auto back = decode<Suits>(c.bytes);
        ASSERT_FALSE(back.ok());
        EXPECT_EQ(back.error(), c.error) << to_text(back.error());
        EXPECT_EQ(decode<std::set<Suit>>(c.bytes).error(), c.error);
    }
}

}  // namespace
}  // namespace quillfen::wire
