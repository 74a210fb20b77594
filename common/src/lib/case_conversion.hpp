// case_conversion: Title case and snake case of identifiers such as fire_dragon.
//
// Words are split at "_", "-" and " " (which are dropped) and at case and digit
// boundaries (lower-upper, lower-digit, upper-digit, digit-lower, digit-upper, and before
// the last capital of an acronym followed by lower case: HTMLParser -> HTML, Parser).
// Letter case is ASCII: other characters are kept whole, caseless and unchanged.
// Depends on: nothing.
#pragma once

#include <string>       // results
#include <string_view>  // inputs

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Each word capitalised, the rest lower case, joined by single spaces ("Fire Dragon").
std::string to_title_case(std::string_view text);

// Each word lower case, joined by "_" ("fire_dragon").
std::string to_snake_case(std::string_view text);

}  // namespace quillfen
