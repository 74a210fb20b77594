// gui_lang: the interface languages whose texts the assets bundle carries.
//
// The index is the wire index; text form: the variant name ("EN").
#pragma once

#include <cstdint>  // GuiLang's underlying type

#include "wire/fields.hpp"

namespace quillfen {

// The interface languages; their order is their index on the wire. The client shows EN.
enum class GuiLang : std::uint32_t { EN = 0, RU = 1, ES = 2, EL = 3 };
QUILLFEN_ENUM(GuiLang, EN, RU, ES, EL)

}  // namespace quillfen
