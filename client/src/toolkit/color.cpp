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
    if (hashes != 1) {
        fatal(kTarget, "Incorrect input hex {}", digits);
    }
    QUILLFEN_EXPECT(digits.size() == 6, "colour text \"{}\" needs six hex digits", text);
    return Color{channel(digits, 0), channel(digits, 2), channel(digits, 4), 255};
}

// Tiers 2 to 4 take the colours of the rarities above Normal, every other tier Normal's.
std::string_view tier_color(Tier tier) {
    return tier.value >= 2 && tier.value <= 4 ? RARITY_COLORS[static_cast<std::size_t>(tier.value - 1)]
                                              : RARITY_COLORS[0];
}

}  // namespace quillfen
