/*
 * Turns a GUI element into the number that identifies it from frame to frame. gui_entity_id visits
 * the element with EntityHash, which passes the chosen fields to a GuiIdHasher, and that reduces
 * each value to bytes in one running hash. The order and byte width of the fields are therefore
 * part of the id: reordering, adding or dropping one changes the ids. Tiles skip the hash and
 * bring their own id.
 */
#include "toolkit/gui_id.hpp"

#include <array>        // little-endian bytes
#include <cmath>        // round
#include <type_traits>  // unsigned views of integers

#include "toolkit/saturate.hpp"  // float -> i32

namespace quillfen {

namespace {

// Peels off the low byte first, so the result does not depend on the machine's byte order. The
// unsigned view makes the shift bring in zeros for negative values: -2 as i32 gives fe ff ff ff.
template <typename T>
std::array<std::uint8_t, sizeof(T)> little_endian(T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(bits & 0xff);
        bits = static_cast<std::make_unsigned_t<T>>(bits >> 8);
    }
    return bytes;
}

// The kind of element is not fed, only its fields. A checkbox and a slider feed just their id
// string, so those strings must differ between the two kinds as well.
struct EntityHash {
    GuiIdHasher& h;

    void operator()(const GuiEntity::Checkbox& box) const { h.text(box.id); }
    void operator()(const GuiEntity::Slider& slider) const { h.text(slider.id); }
    void operator()(const GuiText& text) const { hash_gui_text(h, text); }
    void operator()(const GuiEntity::Texture& texture) const { hash_gui_texture(h, texture); }
    void operator()(const GuiEntity::Spacer& spacer) const { h.float_as_int(spacer.width); }
    void operator()(const GuiEntity::Button& button) const {
        hash_gui_text(h, button.text);
        for (const float value : button.reserved) {
            h.float_as_int(value);
        }
        h.float_as_int(button.border_width);
        h.color(button.border_color);
        h.float_as_int(button.corner_radius);
        h.color(button.background);
        h.color(button.hover_background);
        // Marks whether tile fields follow, so a button without a tile still feeds a value here.
        h.u64(button.tile.has_value() ? 1 : 0);
        if (button.tile) {
            hash_gui_texture(h, *button.tile);
        }
    }
    // A tile carries the id its builder made.
    void operator()(const GuiEntity::Tile&) const {}
};

}  // namespace

void GuiIdHasher::text(std::string_view text) {
    hash_.write(text);
    // 0xff never occurs in valid UTF-8, so it marks where a text ends: "ab" then "c" hashes
    // differently from "a" then "bc".
    u8(0xff);
}

// Fractions are lost: widths of 100.2 and 100.9 feed the same bytes.
void GuiIdHasher::float_as_int(float value) {
    i32(saturate_cast<std::int32_t>(value));
}

void GuiIdHasher::i32(std::int32_t value) {
    hash_.write(little_endian(value));
}

void GuiIdHasher::i16(std::int16_t value) {
    hash_.write(little_endian(value));
}

void GuiIdHasher::u64(std::uint64_t value) {
    hash_.write(little_endian(value));
}

void GuiIdHasher::u8(std::uint8_t value) {
    hash_.write(std::span{&value, 1});
}

void GuiIdHasher::color(Color color) {
    const std::array<std::uint8_t, 4> bytes{color.r, color.g, color.b, color.a};
    hash_.write(bytes);
}

// Alignment and layer are left out, so texts that differ only in those share an id.
void hash_gui_text(GuiIdHasher& hasher, const GuiText& text) {
    for (const float value : text.padding) {
        hasher.float_as_int(value);
    }
    hasher.text(text.text);
    hasher.text(text.font);
    hasher.color(text.color);
    hasher.color(text.hover_color);
    hasher.float_as_int(text.width);
}

void hash_gui_texture(GuiIdHasher& hasher, const GuiEntity::Texture& texture) {
    hasher.text(texture.name);
    // Scaling keeps three decimals that truncation would drop: 1.234 feeds 1234, not 1. Rounding
    // first stops a product just below a whole number from losing one.
    hasher.float_as_int(std::round(texture.size.x * 1000.0f));
    hasher.float_as_int(std::round(texture.size.y * 1000.0f));
    for (const float value : texture.padding) {
        hasher.float_as_int(value);
    }
}

std::uint64_t gui_entity_id(const GuiEntity& entity) {
    // Returns before any hashing; the empty Tile overload in EntityHash is there because
    // std::visit needs one for every alternative.
    if (const auto* tile = std::get_if<GuiEntity::Tile>(&entity.value)) {
        return tile->id;
    }
    GuiIdHasher hasher;
    std::visit(EntityHash{hasher}, entity.value);
    return hasher.finish();
}

}  // namespace quillfen
