/*
 * Feeds hand-built bodies, without the frame's length header, to split_frame_body and checks which
 * of its two outcomes comes back: the byte range of each packet, or a BodyError. The error names
 * the kind of fault, the index of the packet where it was met and the number of bytes missing
 * there.
 */
#include "protocol/frame_body.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "frame_bytes.hpp"

namespace quillfen::protocol {
namespace {

using testing::be64;
using testing::body_of;
using testing::ByteList;
using testing::cat;

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

struct Case {
    const char* name;
    ByteList body;
    // A packet without bytes appears as an empty string, which keeps one empty packet apart from
    // no packets at all.
    std::vector<std::string> packets;  // hex of each range, when the body is sound
    std::optional<BodyError> error;
};

TEST(FrameBody, SplitsOrReportsTheMissingBytes) {
    // With a count of 3 and two packets present, the fault is at index 2, where all 8 length bytes
    // are missing. A length of kMax - 7 with 8 bytes left lacks kMax - 15; adding such a length to
    // an offset would wrap, so the huge rows hold only if it is compared with the bytes that
    // remain.
    const Case cases[] = {
        {"no packets", be64(0), {}, {}},
        {"two packets", body_of({{0x02, 0x0A}, {0x0F}}), {"020a", "0f"}, {}},
        {"empty packet", body_of({{}}), {""}, {}},
        {"bytes after the last packet are ignored", cat({body_of({{0x0F}}), {1, 2, 3}}), {"0f"}, {}},
        {"count 0 with trailing bytes", cat({be64(0), be64(5)}), {}, {}},
        {"empty body", {}, {}, BodyError{BodyFault::ShortCount, 0, 8}},
        {"body of 5 bytes", {0, 0, 0, 0, 0}, {}, BodyError{BodyFault::ShortCount, 0, 3}},
        {"count above the packets present",
         cat({be64(3), be64(1), {0x0F}, be64(1), {0x10}}),
         {},
         BodyError{BodyFault::ShortLength, 2, 8}},
        {"length cut short", cat({be64(1), {0, 0, 0}}), {}, BodyError{BodyFault::ShortLength, 0, 5}},
        {"packet past the end",
         cat({be64(2), be64(1), {0x0F}, be64(10), {1, 2, 3, 4}}),
         {},
         BodyError{BodyFault::PacketPastEnd, 1, 6}},
        {"length near 2^64 does not wrap",
         cat({be64(1), be64(kMax - 7), {1, 2, 3, 4, 5, 6, 7, 8}}),
         {},
         BodyError{BodyFault::PacketPastEnd, 0, kMax - 15}},
        {"length 2^64-1", cat({be64(1), be64(kMax)}), {}, BodyError{BodyFault::PacketPastEnd, 0, kMax}},
        {"count 2^64-1 reserves nothing huge",
         cat({be64(kMax), be64(1), {0x0F}}),
         {},
         BodyError{BodyFault::ShortLength, 1, 8}},
    };
    for (const auto& c : cases) {
        const SplitBody got = split_frame_body(c.body);
        // When an error is expected the packets column is not looked at, and those rows leave it
        // empty.
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<BodyError>(got)) << c.name;
            EXPECT_EQ(std::get<BodyError>(got), *c.error) << c.name;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PacketRanges>(got)) << c.name;
        std::vector<std::string> hexes;
        for (const auto r : std::get<PacketRanges>(got))
            hexes.push_back(testing::hex(r));
        EXPECT_EQ(hexes, c.packets) << c.name;
    }
}

}  // namespace
}  // namespace quillfen::protocol
