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

// Letters beyond ASCII have case, a letter keeps its combining marks, an emoji sequence
// stays whole, and bytes that are no UTF-8 pass through.
TEST(CaseConversion, UnicodeCaseAndGraphemeClusters) {
    const CaseCase cases[] = {
        {"\u00e9clair_royal", "\u00c9clair Royal", "\u00e9clair_royal"},  // é
        {"\u0414\u0440\u0430\u043a\u043e\u043d\u041e\u0433\u043d\u044f",  // ДраконОгня
         "\u0414\u0440\u0430\u043a\u043e\u043d \u041e\u0433\u043d\u044f",
         "\u0434\u0440\u0430\u043a\u043e\u043d_\u043e\u0433\u043d\u044f"},
        {"\u03bc\u03ac\u03b3\u03bf\u03c2", "\u039c\u03ac\u03b3\u03bf\u03c2",
         "\u03bc\u03ac\u03b3\u03bf\u03c2"},                               // μάγος
        {"e\u0301lan_vital", "E\u0301lan Vital", "e\u0301lan_vital"},     // e + combining acute
        {"fireE\u0301lan", "Fire E\u0301lan", "fire_e\u0301lan"},         // the mark stays on its capital
        {"dragon_\U0001F409", "Dragon \U0001F409", "dragon_\U0001F409"},  // 🐉
        {"fire\U0001F468\u200D\U0001F692crew",
         "Fire\U0001F468\u200D\U0001F692crew",  // 👨‍🚒 one cluster
         "fire\U0001F468\u200D\U0001F692crew"},
        {"\U0001F1EB\U0001F1F7_flag", "\U0001F1EB\U0001F1F7 Flag", "\U0001F1EB\U0001F1F7_flag"},  // 🇫🇷
        {"bad\xFF_key", "Bad\xFF Key", "bad\xFF_key"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_title_case(c.input), c.title) << c.input;
        EXPECT_EQ(to_snake_case(c.input), c.snake) << c.input;
    }
}

}  // namespace
}  // namespace quillfen
