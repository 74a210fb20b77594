#include "lib/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillfen {
namespace {

// The arguments, the environment and the pastes are checked by the decoder's rule: every
// form it refuses is refused here too, short texts and long ASCII runs alike.
TEST(ValidUtf8, RefusesWhatTheDecoderRefuses) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ascii longer than one word", true},
        {"caf\xc3\xa9", true},
        {"\xf0\x9f\x83\x8f joker", true},
        {"\xc3", false},                 // cut short
        {"\xc0\xaf", false},             // overlong
        {"\xed\xa0\x80", false},         // surrogate
        {"\xf4\x90\x80\x80", false},     // past U+10FFFF
        {"twelve bytes\x80", false},     // stray continuation after a word
        {std::string("a\0b", 3), true},  // NUL is a code point
    };
    for (const auto& c : cases)
        EXPECT_EQ(valid_utf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace quillfen
