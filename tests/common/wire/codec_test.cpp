/*
 * Pins the binary wire format to exact bytes for integers, floats, strings, options, records and
 * variants, together with the errors for bad input and the text form of values. Small local types
 * declared through the QUILLFEN macros exercise records, tuples, units, variants and enums, and
 * expect_round_trip holds encode, encoded_size and decode to one byte list. An integer below 251
 * takes one byte; a larger one takes a tag byte (0xFB, 0xFC or 0xFD) and then 2, 4 or 8 bytes,
 * lowest first.
 */
#include "wire/codec.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "wire/text_form.hpp"

namespace quillfen::wire {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Sample {
    std::string name;
    std::uint64_t count = 0;
    std::optional<bool> flag;
    QUILLFEN_FIELDS(Sample, name, count, flag)
};

// Its bytes are the fields in order, as for a named record, but the text form leaves the names
// out: Pair(-1, 2.5).
struct Pair {
    std::int64_t a = 0;
    float b = 0;
    QUILLFEN_TUPLE_FIELDS(Pair, a, b)
};

// Takes no bytes at all on the wire, so a list of these never uses up its input.
struct Nothing {
    QUILLFEN_UNIT(Nothing)
};

// An alternative's position is its wire tag: Nothing 0, Pair 1, Sample 2. Reordering them would
// change the bytes.
struct Choice : std::variant<Nothing, Pair, Sample> {
    QUILLFEN_VARIANT(Choice)
};

enum class Colour : std::uint32_t { Red, Green, Blue };
QUILLFEN_ENUM(Colour, Red, Green, Blue)

template <typename T>
void expect_round_trip(const T& value, const Bytes& bytes) {
    EXPECT_EQ(encode(value), bytes);
    EXPECT_EQ(encoded_size(value), bytes.size());
    auto back = decode<T>(bytes);
    ASSERT_TRUE(back.ok()) << to_text(back.error());
    // Compared as bytes, so the check asks no operator== of T.
    EXPECT_EQ(encode(back.value()), bytes);
}

TEST(WireIntegers, ShortestFormsByteForByte) {
    // 251 is the first value that needs a tag, since 0xFB alone already means that two bytes
    // follow. 300 is 0x012C and becomes FB 2C 01.
    const std::pair<std::uint64_t, Bytes> unsigned_cases[] = {
        {0, {0x00}},
        {250, {0xFA}},
        {251, {0xFB, 0xFB, 0x00}},
        {300, {0xFB, 0x2C, 0x01}},
        {65535, {0xFB, 0xFF, 0xFF}},
        {65536, {0xFC, 0x00, 0x00, 0x01, 0x00}},
        {4294967296ull, {0xFD, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const auto& [v, bytes] : unsigned_cases)
        expect_round_trip<std::uint64_t>(v, bytes);

    // Signed values are first mapped to unsigned ones, v to 2v and a negative v to -2v-1, so small
    // magnitudes stay short. 125 maps to 250 and fits one byte, -126 maps to 251 and needs a tag,
    // and the minimum maps to 2^64-1.
    const std::pair<std::int64_t, Bytes> signed_cases[] = {
        {0, {0x00}},
        {-1, {0x01}},
        {1, {0x02}},
        {125, {0xFA}},
        {-126, {0xFB, 0xFB, 0x00}},
        {std::numeric_limits<std::int64_t>::min(), {0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& [v, bytes] : signed_cases)
        expect_round_trip<std::int64_t>(v, bytes);

    // The same mapping at the ends of 16 bits: -32768 gives 65535 and 32767 gives 65534, both
    // still within the two-byte form.
    expect_round_trip<std::int16_t>(-32768, {0xFB, 0xFF, 0xFF});
    expect_round_trip<std::int16_t>(32767, {0xFB, 0xFE, 0xFF});
    // Floats carry no tag: these are the four IEEE 754 bytes of 0x3F800000, lowest first.
    expect_round_trip<float>(1.0f, {0x00, 0x00, 0x80, 0x3F});
    expect_round_trip<std::string>("", {0x00});
    expect_round_trip<std::string>("abc", {0x03, 0x61, 0x62, 0x63});
    expect_round_trip<std::optional<std::uint32_t>>(std::nullopt, {0x00});
    expect_round_trip<std::optional<std::uint32_t>>(7u, {0x01, 0x07});
}

// Encoding never writes 5 in the two-byte form, so expect_round_trip cannot cover this; the
// decoder must still take it for integers and enum tags alike.
TEST(WireIntegers, NonMinimalFormsAreAccepted) {
    const Bytes five{0xFB, 0x05, 0x00};
    EXPECT_EQ(decode<std::uint16_t>(five).value(), 5);
    EXPECT_EQ(decode<std::uint32_t>(five).value(), 5u);
    EXPECT_EQ(decode<std::uint64_t>(five).value(), 5u);
    EXPECT_EQ(decode<Colour>(Bytes{0xFB, 0x02, 0x00}).value(), Colour::Blue);
}

TEST(WireErrors, EveryKindWithItsFields) {
    // Each pair is the error a decode gave and the one expected. UnexpectedEnd counts the bytes
    // still missing: 0xFC wants four, one is there, so 3. An option's tag is a plain byte, hence
    // 0xFB is reported as variant 251 and not read as an integer tag. Utf8 gives the offset of the
    // bad sequence and its length, or no length when the text ends in the middle of it.
    const std::vector<std::pair<WireError, WireError>> cases = {
        {decode<std::uint64_t>(Bytes{}).error(), UnexpectedEnd{1}},
        {decode<std::uint64_t>(Bytes{0xFC, 0x01}).error(), UnexpectedEnd{3}},
        {decode<std::uint32_t>(Bytes{0xFD, 1, 2, 3, 4, 5, 6, 7, 8}).error(),
         InvalidIntegerType{IntegerType::U32, IntegerType::U64}},
        {decode<std::int16_t>(Bytes{0xFC, 0, 0, 0, 0}).error(),
         InvalidIntegerType{IntegerType::I16, IntegerType::I32}},
        {decode<std::uint64_t>(Bytes{0xFE}).error(), InvalidIntegerType{IntegerType::U64, IntegerType::U128}},
        {decode<std::uint64_t>(Bytes{0xFF}).error(),
         InvalidIntegerType{IntegerType::U64, IntegerType::Reserved}},
        {decode<std::optional<bool>>(Bytes{0x02}).error(), UnexpectedVariant{"Option", 0, 1, 2}},
        {decode<std::optional<bool>>(Bytes{0xFB}).error(), UnexpectedVariant{"Option", 0, 1, 251}},
        {decode<bool>(Bytes{0x02}).error(), InvalidBooleanValue{2}},
        {decode<bool>(Bytes{}).error(), UnexpectedEnd{1}},
        {decode<std::string>(Bytes{0x05, 'a', 'b'}).error(), UnexpectedEnd{3}},
        {decode<std::string>(Bytes{0x02, 0xC3, 0x28}).error(), Utf8{0, 1}},
        {decode<std::string>(Bytes{0x02, 'a', 0xE2}).error(), Utf8{1, std::nullopt}},
        {decode<Colour>(Bytes{0x03}).error(), UnexpectedVariant{"Colour", 0, 2, 3}},
        {decode<Choice>(Bytes{0x03}).error(), UnexpectedVariant{"Choice", 0, 2, 3}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].first, cases[i].second) << i << ": " << to_text(cases[i].first);
    }
}

TEST(WireErrors, HugeCountsFailWithoutReserving) {
    Bytes huge{0xFD, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x07, 0x08};  // 2^40 elements
    // Elements 7 and 8 decode, then the third finds no byte left, hence a shortfall of 1 and not
    // of the whole count.
    auto list = decode<std::vector<std::uint64_t>>(huge);
    ASSERT_FALSE(list.ok());
    EXPECT_EQ(list.error(), WireError{UnexpectedEnd{1}});
    EXPECT_FALSE((decode<std::map<std::uint64_t, std::string>>(huge).ok()));
    // The end of the input cannot stop elements that take no bytes, so the decoder needs another
    // bound on the count here.
    EXPECT_FALSE((decode<std::vector<Nothing>>(huge).ok()));
    Bytes huge_text{0xFD, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 'x'};
    // A string asks for its whole length at once: one of 2^40 bytes is present, so 2^40 - 1 are
    // missing.
    EXPECT_EQ(decode<std::string>(huge_text).error(), WireError{UnexpectedEnd{(1ull << 40) - 1}});
}

TEST(WireErrors, TextForms) {
    EXPECT_EQ(to_text(WireError{UnexpectedEnd{3}}), "UnexpectedEnd { additional: 3 }");
    EXPECT_EQ(to_text(WireError{InvalidBooleanValue{2}}), "InvalidBooleanValue(2)");
    EXPECT_EQ(to_text(WireError{UnexpectedVariant{"Packet", 0, 63, 64}}),
              "UnexpectedVariant { type_name: \"Packet\", allowed: Range { min: 0, max: 63 }, found: 64 }");
    EXPECT_EQ(to_text(WireError{InvalidIntegerType{IntegerType::U32, IntegerType::U64}}),
              "InvalidIntegerType { expected: U32, found: U64 }");
}

TEST(WireRecords, FieldListDrivesBytesAndText) {
    const Sample s{"ab", 300, true};
    // Length 2 and "ab", then 300 as FB 2C 01, then 01 for a present option and 01 for true.
    expect_round_trip(s, {0x02, 'a', 'b', 0xFB, 0x2C, 0x01, 0x01, 0x01});
    EXPECT_EQ(to_text(s), "Sample { name: \"ab\", count: 300, flag: Some(true) }");

    expect_round_trip(Choice{Nothing{}}, {0x00});
    expect_round_trip(Choice{Pair{-1, 1.0f}}, {0x01, 0x01, 0x00, 0x00, 0x80, 0x3F});
    // The text shows the held alternative alone, without the name Choice.
    EXPECT_EQ(to_text(Choice{Pair{-1, 2.5f}}), "Pair(-1, 2.5)");
    EXPECT_EQ(to_text(Choice{Nothing{}}), "Nothing");
    EXPECT_EQ(to_text(Colour::Green), "Green");
}

TEST(WireText, QuotingAndFloats) {
    EXPECT_EQ(to_text(std::string{"a\"b\\c\n"}), "\"a\\\"b\\\\c\\n\"");
    // Whole numbers keep a ".0", and other values use the fewest digits that read back as the same
    // float, so 0.1f is "0.1".
    const std::pair<float, const char*> floats[] = {
        {1.0f, "1.0"},
        {0.1f, "0.1"},
        {-2.0f, "-2.0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {1.5f, "1.5"},
    };
    for (const auto& [v, want] : floats)
        EXPECT_EQ(to_text(v), want);
    EXPECT_EQ(to_text(std::vector<std::uint8_t>{1, 2}), "[1, 2]");
    EXPECT_EQ(to_text(std::optional<std::string>{}), "None");
    EXPECT_EQ(to_text(std::map<std::string, std::uint64_t>{{"k", 1}}), "{\"k\": 1}");
}

}  // namespace
}  // namespace quillfen::wire

namespace quillfen::wire {
namespace {

// Maps and sets take any key order and repeated keys (the last value wins), not only the
// sorted order that encoding produces.
TEST(WireContainers, UnsortedAndRepeatedKeysDecode) {
    // Four entries: 5 to 1, 2 to 2, 5 to 3, 1 to 4. The second entry for 5 replaces the first,
    // which leaves three keys.
    const std::vector<std::uint8_t> entries{0x04, 0x05, 0x01, 0x02, 0x02, 0x05, 0x03, 0x01, 0x04};
    const std::map<std::uint64_t, std::uint64_t> want{{1, 4}, {2, 2}, {5, 3}};
    EXPECT_EQ((decode<std::map<std::uint64_t, std::uint64_t>>(entries).value()), want);
    const std::vector<std::uint8_t> members{0x04, 0x07, 0x01, 0x07, 0x03};
    EXPECT_EQ(decode<std::set<std::uint64_t>>(members).value(), (std::set<std::uint64_t>{1, 3, 7}));
}

}  // namespace
}  // namespace quillfen::wire
