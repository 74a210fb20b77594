// gui_text_input: the editing rules of the GUI's text input, apart from the drawing and
// the input reading (RlBackend::gui_render_text_input, gui_text_input.cpp): UTF-8
// checks, appending and deleting whole characters, and what the clipboard may paste.
#pragma once

#include <cstddef>      // byte counts
#include <optional>     // pastes
#include <string>       // texts
#include <string_view>  // clipboard texts

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// A paste replaces the text only when shorter than this many bytes.
inline constexpr std::size_t kPasteLimit = 128;

// The clipboard text a paste uses: none for a missing (NULL) clipboard, a text of
// kPasteLimit bytes or more, or one that is not valid UTF-8.
std::optional<std::string> paste_text(const char* clipboard);

// Appends the code point in UTF-8; false (nothing appended) for 0, a surrogate or a value past U+10FFFF.
bool append_code_point(std::string& text, int code_point);

// Removes the last whole UTF-8 character; false for an empty text.
bool pop_character(std::string& text);

// What a masked input draws in place of each character of its text.
inline constexpr char kMaskCharacter = '*';

// One kMaskCharacter per UTF-8 character of text.
std::string masked_text(std::string_view text);

}  // namespace quillfen
