/*
 * Pins the bytes and text of market entries, lots, errors and sort settings. A shared helper runs
 * one value through encode, decode, compare and print, and the tests add the first index past each
 * range to fix how many variants exist. Lots are checked as a list, because each one has a
 * variable length and a slip in one would shift those after it.
 */
#include <gtest/gtest.h>

#include "model/market_entry.hpp"
#include "model/market_error.hpp"
#include "model/market_lot.hpp"
#include "model/market_sort.hpp"
#include "model/sort_direction.hpp"
#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// T must have wire and text forms, and equality for the round trip. The text doubles as the
// failure label, telling apart the rows of a calling loop.
template <typename T>
void expect_bytes_and_text(const T& value, const Bytes& bytes, const std::string& text) {
    EXPECT_EQ(wire::encode(value), bytes) << text;
    auto back = wire::decode<T>(bytes);
    // Stops before value() is used on a failed decode. It leaves just this helper, so the calling
    // test goes on with its next check.
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_EQ(back.value(), value) << text;
    EXPECT_EQ(wire::to_text(value), text);
}

TEST(MarketEntry, BytesAndTextForms) {
    expect_bytes_and_text(MarketEntry{market_entry::Item{"gem"}}, {1, 3, 0x67, 0x65, 0x6D}, "Item(\"gem\")");
    // Card has index 0 and Item index 1, each followed by its own fields.
    expect_bytes_and_text(MarketEntry{market_entry::Card{"x", Rarity::Epic}}, {0, 1, 0x78, 2},
                          "Card(\"x\", Epic)");
    EXPECT_EQ(wire::decode<MarketEntry>(Bytes{2}).error(),
              (wire::WireError{wire::UnexpectedVariant{"MarketEntry", 0, 1, 2}}));
    EXPECT_EQ(wire::decode<MarketEntry>(Bytes{0, 1, 'x', 4}).error(),
              (wire::WireError{wire::UnexpectedVariant{"Rarity", 0, 3, 4}}));
}

TEST(MarketError, IndexesNamesAndTranslationKeys) {
    // The translation key is not derivable from the name in each case: GeneralError maps to
    // "market.general".
    const std::tuple<MarketError, std::uint8_t, const char*, const char*> cases[] = {
        {MarketError::NoGold, 0, "NoGold", "market.no_gold"},
        {MarketError::NoGood, 1, "NoGood", "market.no_good"},
        {MarketError::NoBuyer, 2, "NoBuyer", "market.no_buyer"},
        {MarketError::NoSeller, 3, "NoSeller", "market.no_seller"},
        {MarketError::GeneralError, 4, "GeneralError", "market.general"},
    };
    for (const auto& [error, index, name, key] : cases) {
        expect_bytes_and_text(error, {index}, name);
        EXPECT_EQ(translation_key(error), key);
    }
    EXPECT_EQ(wire::decode<MarketError>(Bytes{5}).error(),
              (wire::WireError{wire::UnexpectedVariant{"MarketError", 0, 4, 5}}));
}

TEST(MarketSort, SortKeysAndDirections) {
    expect_bytes_and_text(MarketSort::NoSort, {0}, "NoSort");
    expect_bytes_and_text(MarketSort::Seller, {3}, "Seller");
    // Descending is 0 and ascending is 1, the reverse of what one might expect.
    expect_bytes_and_text(SortDirection::Desc, {0}, "Desc");
    expect_bytes_and_text(SortDirection::Asc, {1}, "Asc");
    EXPECT_EQ(wire::decode<MarketSort>(Bytes{4}).error(),
              (wire::WireError{wire::UnexpectedVariant{"MarketSort", 0, 3, 4}}));
    EXPECT_EQ(wire::decode<SortDirection>(Bytes{2}).error(),
              (wire::WireError{wire::UnexpectedVariant{"SortDirection", 0, 1, 2}}));
}

TEST(MarketLot, ListOfLotsAsTheServerSendsIt) {
    // The first lot has a negative price and full seller fields; the second has a price too large
    // for one byte and empty texts.
    const std::vector<MarketLot> lots{
        {Id{"L"}, market_entry::Card{"x", Rarity::Rare}, -5, 2, "Sam", Id{"s"}, 7},
        {Id{"M"}, market_entry::Item{"gem"}, 300, 1, "", Id{""}, 0},
    };
    // In the first lot price -5 zigzags to 9, and q follows as a plain 2. In the second, 600 is
    // 0x0258, sent low byte first after 0xFB.
    const Bytes bytes{2,                                                                   // lot count
                      1,    'L',  0,    1, 'x', 1,   9,   2, 3, 'S', 'a', 'm', 1, 's', 7,  //
                      1,    'M',  1,    3, 'g', 'e', 'm',                                  //
                      0xFB, 0x58, 0x02, 1, 0,   0,   0};  // price 300 zigzagged is 600
    EXPECT_EQ(wire::encode(lots), bytes);
    auto back = wire::decode<std::vector<MarketLot>>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_EQ(back.value(), lots);
    EXPECT_EQ(wire::to_text(lots[0]),
              "MarketLot { id: Id(\"L\"), entry: Card(\"x\", Rare), price: -5, q: 2, seller_name: \"Sam\", "
              "seller_id: Id(\"s\"), extra: 7 }");
    // Without the last byte the whole list fails, although the first lot is complete.
    EXPECT_FALSE(wire::decode<std::vector<MarketLot>>(Bytes(bytes.begin(), bytes.end() - 1)).ok());
}

}  // namespace
}  // namespace quillfen
