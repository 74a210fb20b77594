// named_format: fills "{name}" placeholders of a text from a map of named values.
//
// A placeholder is a name in braces; "{{" and "}}" stand for one brace each; all other
// text is copied unchanged. A placeholder naming no value, an empty one, or a brace that
// does not pair up makes the text unfillable (nullopt), never a crash.
#pragma once

#include <functional>   // transparent lookup
#include <map>          // the values
#include <optional>     // unfillable texts
#include <string>       // texts
#include <string_view>  // templates

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Placeholder name -> its text.
using NamedValues = std::map<std::string, std::string, std::less<>>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The template with every placeholder filled, or nullopt when it cannot be filled.
std::optional<std::string> format_named(std::string_view templ, const NamedValues& values);

}  // namespace quillfen
