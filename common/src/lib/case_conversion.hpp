// case_conversion: Title case and snake case of identifiers such as fire_dragon.
//
// Words are split at "_", "-" and " " (which are dropped) and at case and digit
// boundaries (lower-upper, lower-digit, upper-digit, digit-lower, digit-upper, and before
// the last capital of an acronym followed by lower case: HTMLParser -> HTML, Parser).
// Words are cut between extended grapheme clusters (a letter with its combining marks, an
// emoji sequence stays whole); a cluster is upper or lower case by its Unicode case
// mappings, which also do the conversion (one code point to one, as utf8proc maps them).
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
