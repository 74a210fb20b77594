// gui_lang: the interface languages whose texts the assets bundle carries.
//
// The index is the wire index; text form: the variant name ("EN").
// Depends on: wire (enumeration description).
#pragma once

#include <cstdint>      // GuiLang's underlying type
#include <string_view>  // names

#include "wire/fields.hpp"

namespace quillfen {

// The interface languages; their order is their index on the wire. The client shows EN.
enum class GuiLang : std::uint32_t { EN = 0, RU = 1, ES = 2, EL = 3 };
QUILLFEN_ENUM(GuiLang, EN, RU, ES, EL)

// The language's name as written in text forms ("EN", "RU", "ES", "EL").
constexpr std::string_view gui_lang_name(GuiLang lang) {
    switch (lang) {
        case GuiLang::EN:
            return "EN";
        case GuiLang::RU:
            return "RU";
        case GuiLang::ES:
            return "ES";
        case GuiLang::EL:
            return "EL";
    }
    return "EN";
}

}  // namespace quillfen
