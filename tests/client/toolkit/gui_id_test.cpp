/*
 * Checks the GUI's content hashing against fixed values, then the fields that the button and text
 * builders derive from their arguments. The two SipHash tests come first and share counting_bytes
 * for their messages, so a failure there points at the hash itself, while a failure in the entity
 * cases alone points at how an element is fed to it. Fixed numbers are used because a change to
 * the order or form of the fed fields would otherwise go unnoticed.
 */
#include "toolkit/gui_id.hpp"

#include <cstdint>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

std::vector<std::uint8_t> counting_bytes(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    // The counter is a byte, so it would wrap to 0 after 255; the longest message here is 63.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

// Reference values of SipHash-1-3 under the keys (0, 0) over the bytes 0, 1, ..., n - 1.
TEST(SipHash, OneThreeMatchesReferenceValues) {
    // The lengths sit around SipHash's eight-byte words: 7 is a tail only, 8 one full word, 15 a
    // word and the longest tail, 16 two full words.
    const struct {
        std::size_t length;
        std::uint64_t hash;
    } cases[] = {
        {1, 0x68a914128e01e473},  {7, 0x2f098ab0c751325a},  {8, 0xead411e67ebe2eea},
        {15, 0xf30eb725bb91c9ea}, {16, 0x8972188433a5c5b7}, {63, 0x385d3e39e5f37359},
    };
    for (const auto& c : cases) {
        SipHash13 whole;
        whole.write(counting_bytes(c.length));
        EXPECT_EQ(whole.finish(), c.hash) << c.length << " bytes";
        // Fed one byte at a time, the message is the same.
        SipHash13 bytewise;
        for (const std::uint8_t byte : counting_bytes(c.length)) {
            bytewise.write(std::span{&byte, 1});
        }
        EXPECT_EQ(bytewise.finish(), c.hash) << c.length << " bytes one at a time";
    }
}

// The example of the SipHash paper: key 00..0f, message 00..0e.
TEST(SipHash, TwoFourMatchesThePaper) {
    // SipHash reads its key as little-endian words, so key bytes 00..07 become 0x0706050403020100.
    SipHash24 hash{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
    hash.write(counting_bytes(15));
    EXPECT_EQ(hash.finish(), 0xa129ca6149be45e5ULL);
}

// Each value is SipHash-1-3 of the element's content stream written out by hand.
TEST(GuiEntityId, FeedsEachVariantInItsOrder) {
    // The check box and the slider share a name and expect the same id: the kind of element is not
    // part of the hash. The spacer's -12.9 counts as -12, where rounding down would give -13.
    const struct {
        const char* name;
        GuiEntity entity;
        std::uint64_t id;
    } cases[] = {
        {"checkbox", GuiEntity{GuiEntity::Checkbox{"options_volume"}}, 0x9e88842c82fbe5ba},
        {"slider", GuiEntity{GuiEntity::Slider{"options_volume"}}, 0x9e88842c82fbe5ba},
        {"text", RlBackend::gui_text(7, 24, "Play", Color{10, 20, 30, 40}, 0.0f), 0xbf3eb94e68a3ef6d},
        {"button", RlBackend::gui_big_button(3, "OK"), 0xceeee683de648e3e},
        {"texture", GuiEntity{GuiEntity::Texture{"coin", {24.0f, 24.0f}, {0.0f, 5.0f, 5.0f, 0.0f}}},
         0x130b6e0c540f772f},
        {"spacer (truncated towards zero)", GuiEntity{GuiEntity::Spacer{-12.9f}}, 0x6ae1df31b1cb5d0c},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gui_entity_id(c.entity), c.id) << c.name;
    }
    // The layer a builder was given is not content.
    EXPECT_EQ(gui_entity_id(RlBackend::gui_big_button(0, "OK")),
              gui_entity_id(RlBackend::gui_big_button(5, "OK")));
    // A tile's id is the one its builder gave, whatever it shows.
    GuiEntity::Tile tile;
    tile.id = 0x1234;
    tile.texture = "item_coal";
    tile.count = 9;
    EXPECT_EQ(gui_entity_id(GuiEntity{tile}), 0x1234u);
}

// For red 201 the border is half, 100.5 cut to 100, and the hover shade four fifths, 160.8 cut to
// 160; rounding would give 101 and 161. Both shades are opaque although the given alpha is 128.
TEST(GuiBuilders, DeriveButtonShadesByTruncation) {
    const auto padded = std::get<GuiEntity::Button>(
        RlBackend::gui_big_button_padding(0, "Go", Color{201, 99, 3, 128}, {1, 2, 3, 4}).value);
    EXPECT_EQ(padded.text.width, 220.0f);
    EXPECT_EQ(padded.text.padding, (GuiPadding{1, 2, 3, 4}));
    const Color border = padded.border_color;
    const Color hover = padded.hover_background;
    EXPECT_EQ((std::array{border.r, border.g, border.b, border.a}),
              (std::array<unsigned char, 4>{100, 49, 1, 255}));
    EXPECT_EQ((std::array{hover.r, hover.g, hover.b, hover.a}),
              (std::array<unsigned char, 4>{160, 79, 2, 255}));

    // Bold text drops the given alpha of 4 for 255, and its font name carries the size, 30.
    const auto bold = std::get<GuiText>(RlBackend::gui_text_bold(0, 30, "x", Color{1, 2, 3, 4}, 0).value);
    EXPECT_EQ(bold.font, "play-bold-30");
    EXPECT_EQ(bold.color.a, 255);
    EXPECT_EQ(bold.hover_color.a, 255);
    const auto none = std::get<GuiEntity::Button>(RlBackend::gui_big_button_no_border(0, "Back").value);
    EXPECT_EQ(none.text.font, "play-64");
    EXPECT_EQ(none.text.hover_color.r, 212);
    EXPECT_EQ(none.border_width, 0.0f);
}

}  // namespace
}  // namespace quillfen
