/*
 * Turns a "#rrggbb" text into an opaque raylib Color: from_hex checks the prefix and the length,
 * and channel then reads the digits two at a time.
 */
#include "toolkit/color.hpp"

#include <cstdint>  // channel bytes

#include "lib/expect.hpp"
#include "lib/fatal.hpp"  // fatal

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::color";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Needs digits[at + 1] to exist, which the length check in from_hex ensures; "1f" gives 1 * 16 +
// 15 = 31.
unsigned char channel(std::string_view digits, std::size_t at) {
    const int high = hex_digit(digits[at]);
    const int low = hex_digit(digits[at + 1]);
    QUILLFEN_EXPECT(high >= 0 && low >= 0, "invalid hex digit in colour text \"{}\"", digits);
    return static_cast<unsigned char>(high * 16 + low);
}

}  // namespace

Color GameColor::from_hex(std::string_view text) {
    std::size_t hashes = 0;
    while (hashes < text.size() && text[hashes] == '#') {
        ++hashes;
    }
    const std::string_view digits = text.substr(hashes);
    // A text with no "#" is refused as well as one with several: "##a0b0c0" counts 2.
    if (hashes != 1) {
        fatal(kTarget, "Incorrect input hex {}", digits);
    }
    QUILLFEN_EXPECT(digits.size() == 6, "colour text \"{}\" needs six hex digits", text);
    return Color{channel(digits, 0), channel(digits, 2), channel(digits, 4), 255};
}

}  // namespace quillfen
