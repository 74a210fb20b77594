// translations: the interface texts of every language of the assets bundle.
//
// One field: a map from GuiLang to a map from translation key to text. On the wire the
// language count, then per language its index, its text count and the (key, text) pairs.
// Text form Translations({EN: {"k": "v"}}).
#pragma once

#include <functional>   // transparent lookup
#include <map>          // the maps
#include <string>       // keys and texts
#include <string_view>  // lookups

#include "model/gui_lang.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Translations {
    using Texts = std::map<std::string, std::string, std::less<>>;

    std::map<GuiLang, Texts> map;

    // The text of the key in the language, or nullptr when either is missing.
    const std::string* find(GuiLang lang, std::string_view key) const {
        const auto texts = map.find(lang);
        if (texts == map.end())
            return nullptr;
        const auto text = texts->second.find(key);
        return text == texts->second.end() ? nullptr : &text->second;
    }

    bool operator==(const Translations&) const = default;

    QUILLFEN_TUPLE_FIELDS(Translations, map)
};

}  // namespace quillfen
