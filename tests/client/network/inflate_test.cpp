// Inflating compressed payloads: complete streams, and the ones that must be refused
// (truncated, corrupt, trailing bytes, over the output limit).
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "network/inflate.hpp"
#include "zlib_bytes.hpp"

namespace quillfen::net {
namespace {

// Fills n bytes from the index alone, so each call with the same n gives the same data. Index 1
// gives 7919 >> 3 = 989, kept as 221 by the cast; the sequence repeats every 2048 bytes.
std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    return v;
}

TEST(Inflate, AcceptsOnlyCompleteStreamsWithinTheLimit) {
    const std::vector<std::uint8_t> plain = pattern(300000);
    const std::vector<std::uint8_t> good = testing::zlib_of(plain);
    std::vector<std::uint8_t> corrupt = good;
    // XOR with a nonzero value is sure to change the byte. Depending on what it hits, decoding may
    // find bad data or run out of input, so this case expects only the "zlib stream" common to
    // both errors.
    corrupt[good.size() / 2] ^= 0x5A;
    std::vector<std::uint8_t> bad_checksum = good;
    // A zlib stream ends with its Adler-32 checksum, so this flip leaves the deflate data intact
    // and only the checksum comparison can reject it.
    bad_checksum.back() ^= 0x01;
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
        std::uint64_t limit;
        const char* error;  // null: accepted
    };
    // The limit is inclusive: 300000 plain bytes pass at 300000 and fail at 299999. Cutting 9
    // bytes removes the 4-byte checksum and 5 bytes before it.
    const std::vector<Case> cases{
        {"complete", good, kMaxInflated, nullptr},
        {"exactly the limit", good, plain.size(), nullptr},
        {"empty payload stream", testing::zlib_of({}), kMaxInflated, nullptr},
        {"one byte over the limit", good, plain.size() - 1, "inflated payload over"},
        {"truncated", {good.begin(), good.end() - 9}, kMaxInflated, "truncated zlib stream"},
        {"header only", {good.begin(), good.begin() + 2}, kMaxInflated, "truncated zlib stream"},
        {"no bytes", {}, kMaxInflated, "truncated zlib stream"},
        {"damaged in the middle", corrupt, kMaxInflated, "zlib stream"},
        {"bad checksum", bad_checksum, kMaxInflated, "corrupt zlib stream"},
        {"not zlib", {'h', 'e', 'l', 'l', 'o'}, kMaxInflated, "corrupt zlib stream"},
        {"bytes after the end", trailing, kMaxInflated, "data after the end"},
    };
    for (const Case& c : cases) {
        const InflateResult r = inflate_zlib(c.stream, c.limit);
        if (!c.error) {
            // The streamed std::get runs only when the assertion fails, when the result holds the
            // error string; on success it would throw.
            ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(r))
                << c.name << ": " << std::get<std::string>(r);
            const auto& out = std::get<std::vector<std::uint8_t>>(r);
            // The empty payload is also accepted but differs from good, so it skips this
            // comparison and gets only the capacity check.
            if (c.stream == good) {
                EXPECT_EQ(out, plain) << c.name;
            }
            // Held at its size: no room left over from growing sits beside the decode.
            EXPECT_EQ(out.capacity(), out.size()) << c.name;
        } else {
            // Must be an ASSERT: the std::get below would throw if the stream had been accepted.
            ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.name;
            EXPECT_NE(std::get<std::string>(r).find(c.error), std::string::npos)
                << c.name << ": " << std::get<std::string>(r);
        }
    }
}

TEST(Inflate, ABombStopsAtTheLimitWithoutInflatingItAll) {
    // 256 MiB of zeros in a few hundred KiB: refused once 64 MiB are out.
    const std::vector<std::uint8_t> bomb = testing::zlib_of(std::vector<std::uint8_t>(256u << 20, 0));
    // No limit is passed, so this exercises the default one; the expected 67108864 in the message
    // is 64 << 20.
    const InflateResult r = inflate_zlib(bomb);
    ASSERT_TRUE(std::holds_alternative<std::string>(r));
    EXPECT_NE(std::get<std::string>(r).find("inflated payload over 67108864 bytes"), std::string::npos);
}

}  // namespace
}  // namespace quillfen::net
