// gui_id: the 64-bit id of a GUI element, a SipHash-1-3 (keys 0, 0) of its content, so
// two elements with the same content share one id (and one entry of the per-id maps).
// Texts are fed as their bytes and one 0xff byte, integers little-endian, a float taken
// as an integer truncated towards zero to i32.
#pragma once

#include <cstdint>      // ids
#include <string_view>  // texts

#include <raylib.h>  // Color

#include "toolkit/gui_entity.hpp"  // the elements
#include "toolkit/siphash.hpp"     // the hash

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Feeds element content to SipHash-1-3 in the element-id encoding.
class GuiIdHasher {
  public:
    // Text bytes followed by 0xff.
    void text(std::string_view text);
    // The float truncated towards zero to i32, 4 bytes little-endian.
    void float_as_int(float value);
    // Little-endian integers.
    void i32(std::int32_t value);
    void i16(std::int16_t value);
    void u64(std::uint64_t value);
    void u8(std::uint8_t value);
    // The bytes r, g, b, a.
    void color(Color color);
    // The hash of everything fed so far.
    std::uint64_t finish() const { return hash_.finish(); }

  private:
    SipHash13 hash_{0, 0};
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The id of an element from its content.
std::uint64_t gui_entity_id(const GuiEntity& entity);

// Feeds a text element (also the text part of a button).
void hash_gui_text(GuiIdHasher& hasher, const GuiText& text);

// Feeds a texture element (also a button's tile).
void hash_gui_texture(GuiIdHasher& hasher, const GuiEntity::Texture& texture);

}  // namespace quillfen
