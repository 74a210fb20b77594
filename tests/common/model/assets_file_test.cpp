/*
 * Pins the byte layout and printed form of the language index, the per-language text tables and
 * the bundle that joins them with textures and sounds. Values are built in memory, encoded and
 * compared with hand-written bytes; the two larger types are also decoded back and compared with
 * the original. Reordering languages or fields would change these bytes. Malformed inputs must
 * give an exact error value, not just fail.
 */
#include "model/assets_file.hpp"

#include <gtest/gtest.h>

#include "model/gui_lang.hpp"
#include "model/translations.hpp"
#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(GuiLang, IndexesAndNames) {
    const std::tuple<GuiLang, std::uint8_t, const char*> cases[] = {
        {GuiLang::EN, 0, "EN"}, {GuiLang::RU, 1, "RU"}, {GuiLang::ES, 2, "ES"}, {GuiLang::EL, 3, "EL"}};
    for (const auto& [lang, index, name] : cases) {
        EXPECT_EQ(wire::encode(lang), Bytes{index});
        EXPECT_EQ(wire::to_text(lang), name);
    }
    // The error holds the type name, the lowest and highest accepted index, and the index found: 4
    // is one past EL at 3.
    EXPECT_EQ(wire::decode<GuiLang>(Bytes{4}).error(),
              (wire::WireError{wire::UnexpectedVariant{"GuiLang", 0, 3, 4}}));
}

TEST(Translations, EveryLanguageWithItsOwnTexts) {
    Translations t;
    t.map[GuiLang::RU]["a"] = "b";
    t.map[GuiLang::EN]["a"] = "c";
    t.map[GuiLang::EN]["k"] = "v";
    // Two languages: index 0 (EN) with two pairs, then index 1 (RU) with one. RU was filled first
    // yet comes second, so the output follows key order, not insertion order.
    const Bytes bytes{2, 0, 2, 1, 'a', 1, 'c', 1, 'k', 1, 'v', 1, 1, 1, 'a', 1, 'b'};
    EXPECT_EQ(wire::encode(t), bytes);
    auto back = wire::decode<Translations>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_EQ(back.value(), t);
    EXPECT_EQ(wire::to_text(t), "Translations({EN: {\"a\": \"c\", \"k\": \"v\"}, RU: {\"a\": \"b\"}})");

    ASSERT_NE(t.find(GuiLang::EN, "a"), nullptr);
    EXPECT_EQ(*t.find(GuiLang::EN, "a"), "c");
    EXPECT_EQ(*t.find(GuiLang::RU, "a"), "b");
    // Null covers both an unknown key and a language with no table. EN and RU do hold "a", so the
    // ES lookup shows there is no fallback to another language.
    EXPECT_EQ(t.find(GuiLang::EN, "missing"), nullptr);
    EXPECT_EQ(t.find(GuiLang::ES, "a"), nullptr);

    // A language index beyond EL fails the whole decode.
    EXPECT_EQ(wire::decode<Translations>(Bytes{1, 4, 0}).error(),
              (wire::WireError{wire::UnexpectedVariant{"GuiLang", 0, 3, 4}}));
}

TEST(AssetsFile, BytesAreNotCheckedAsTextAndPrintAsNumbers) {
    AssetsFile a;
    a.textures.push_back({"t", {0xFF, 0x00}});
    a.sounds.push_back({"s", {}});
    a.translations.map[GuiLang::EN]["k"] = "v";
    const Bytes bytes{1, 1, 't', 2, 0xFF, 0x00, 1, 1, 's', 0, 1, 0, 1, 1, 'k', 1, 'v'};
    EXPECT_EQ(wire::encode(a), bytes);
    auto back = wire::decode<AssetsFile>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_EQ(back.value(), a);
    EXPECT_EQ(wire::to_text(a),
              "AssetsFile { textures: [(\"t\", [255, 0])], sounds: [(\"s\", [])], translations: "
              "Translations({EN: {\"k\": \"v\"}}) }");

    // A texture name is a text and must be UTF-8.
    Bytes bad = bytes;
    // Index 2 is the 't', after the texture count and the name length. The same 0xFF is accepted
    // at index 4, where it is texture data.
    bad[2] = 0xFF;
    EXPECT_EQ(wire::decode<AssetsFile>(bad).error(), (wire::WireError{wire::Utf8{0, 1}}));
}

}  // namespace
}  // namespace quillfen
