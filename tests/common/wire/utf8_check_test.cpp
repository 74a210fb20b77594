#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/codec.hpp"
#include "wire/wire_error.hpp"

namespace quillfen::wire {
namespace {

std::optional<Utf8> check(const std::string& s) {
    return check_utf8(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// The word-at-a-time scan must find a bad byte wherever it sits relative to the word
// boundaries, in texts shorter than, equal to and longer than one word.
TEST(Utf8Check, BadBytesAtEveryOffsetOfEveryLength) {
    for (std::size_t len = 1; len <= 27; ++len) {
        for (std::size_t at = 0; at < len; ++at) {
            std::string s(len, 'a');
            s[at] = '\xFF';
            EXPECT_EQ(check(s), (Utf8{at, 1})) << len << " " << at;
            s[at] = '\xC3';  // a lead byte: cut short at the end, else followed by ASCII
            EXPECT_EQ(check(s), (at + 1 == len ? Utf8{at, std::nullopt} : Utf8{at, 1})) << len << " " << at;
            if (at + 1 < len) {
                s[at + 1] = '\xA9';  // a whole two-byte sequence passes
                EXPECT_EQ(check(s), std::nullopt) << len << " " << at;
                if (at + 2 < len) {
                    s[len - 1] = '\x80';  // a lone continuation after it
                    EXPECT_EQ(check(s), (Utf8{len - 1, 1})) << len << " " << at;
                }
            }
        }
    }
}

TEST(Utf8Check, ValidTextsAndTheDecodeError) {
    for (const std::string s : {"", "a", "abcdefg", "abcdefgh", "abcdefghi", "card_key_123",
                                "\xC3\xA9t\xC3\xA9", "0123456789abcdef\xF0\x9F\x83\x8F"})
        EXPECT_EQ(check(s), std::nullopt) << s;
    const std::vector<std::uint8_t> bytes{10, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0xE2};
    EXPECT_EQ(decode<std::string>(bytes).error(), (WireError{Utf8{9, std::nullopt}}));
}

}  // namespace
}  // namespace quillfen::wire
