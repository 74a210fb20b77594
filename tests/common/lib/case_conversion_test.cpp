#include "lib/case_conversion.hpp"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

struct CaseCase {
    const char* input;
    const char* title;
    const char* snake;
};

TEST(CaseConversion, WordBoundaries) {
    const CaseCase cases[] = {
        {"fire_dragon", "Fire Dragon", "fire_dragon"},
        {"FireDragon", "Fire Dragon", "fire_dragon"},
        {"HTMLParser", "Html Parser", "html_parser"},
        {"card2x", "Card 2 X", "card_2_x"},
        {"Fire-Dragon 2", "Fire Dragon 2", "fire_dragon_2"},
        {"a__b", "A B", "a_b"},
        {"_- _", "", ""},
        {"", "", ""},
        {"A2B", "A 2 B", "a_2_b"},  // upper-digit, digit-upper
        {"x9Y", "X 9 Y", "x_9_y"},  // lower-digit, digit-upper
        {"ABc", "A Bc", "a_bc"},    // acronym of one capital
        {"ABC", "Abc", "abc"},      // capitals alone stay one word
        {"Penalty", "Penalty", "penalty"},
        {"fire_imp!", "Fire Imp!", "fire_imp!"},                 // caseless characters stay in their word
        {"dr\xC3\xA1go_n", "Dr\xC3\xA1go N", "dr\xC3\xA1go_n"},  // multi-byte characters kept whole
        {"  lead", "Lead", "lead"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_title_case(c.input), c.title) << c.input;
        EXPECT_EQ(to_snake_case(c.input), c.snake) << c.input;
    }
}

}  // namespace
}  // namespace quillfen
