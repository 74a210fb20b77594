/*
 * Checks the frame writer against literal bytes, then against the splitter that reads bodies back.
 * A frame is an 8-byte body length, an 8-byte packet count and, for each packet, an 8-byte length
 * and its bytes, with all numbers big-endian.
 */
#include "protocol/frame_writer.hpp"

#include <gtest/gtest.h>

#include "frame_bytes.hpp"
#include "protocol/frame_body.hpp"

namespace quillfen::protocol {
namespace {

using testing::ByteList;

const ByteList kPing5{0x02, 0x0A};        // Ping(5)
const ByteList kGameRandomRequest{0x0F};  // GameRandomRequest

TEST(FrameWriter, LaysOutHeaderCountLengthsAndPackets) {
    struct Case {
        const char* name;
        std::vector<ByteList> packets;
        ByteList want;
    };
    // The first number leaves out its own 8 bytes: 0x12 is 8 + 8 + 2 for one Ping, and 0x1B adds 8
    // + 1 for the second packet.
    const Case cases[] = {
        {"one packet", {kPing5}, {0, 0, 0, 0, 0, 0, 0, 0x12, 0, 0, 0, 0,    0,
                                  0, 0, 1, 0, 0, 0, 0, 0,    0, 0, 2, 0x02, 0x0A}},
        {"two packets", {kPing5, kGameRandomRequest}, {0,    0,    0, 0, 0, 0, 0, 0x1B, 0, 0, 0,   0,
                                                       0,    0,    0, 2, 0, 0, 0, 0,    0, 0, 0,   2,
                                                       0x02, 0x0A, 0, 0, 0, 0, 0, 0,    0, 1, 0x0F}},
        {"no packets", {}, {0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"empty packet", {ByteList{}}, testing::frame_of(testing::body_of({ByteList{}}))},
    };
    for (const auto& c : cases) {
        const ByteList frame = write_frame(std::span<const ByteList>{c.packets});
        EXPECT_EQ(testing::hex(frame), testing::hex(c.want)) << c.name;
        // Equal capacity shows that the size was worked out before writing, not reached by
        // growing.
        EXPECT_EQ(frame.capacity(), frame.size()) << c.name << ": one exact-size allocation";

        // The same packets as views must give the same frame, and frame_size must count the header
        // too: 26 for one Ping.
        std::vector<std::span<const std::uint8_t>> views(c.packets.begin(), c.packets.end());
        EXPECT_EQ(frame_size(views), c.want.size()) << c.name;
        EXPECT_EQ(write_frame(std::span<const std::span<const std::uint8_t>>{views}), frame) << c.name;
    }
}

TEST(FrameWriter, BodySplitsBackIntoThePackets) {
    // 300 is 0x012C, so its length fills more than the lowest byte, and the empty packet checks
    // that the one behind it is still found.
    const std::vector<ByteList> packets{kPing5, ByteList(300, 0xAB), ByteList{}, kGameRandomRequest};
    const ByteList frame = write_frame(std::span<const ByteList>{packets});
    const auto split = split_frame_body(std::span{frame}.subspan(8));
    // Points into split, which therefore has to stay a named variable for the rest of the test.
    const auto* ranges = std::get_if<PacketRanges>(&split);
    ASSERT_NE(ranges, nullptr);
    ASSERT_EQ(ranges->size(), packets.size());
    for (std::size_t i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(testing::hex((*ranges)[i]), testing::hex(packets[i])) << i;
    }
}

}  // namespace
}  // namespace quillfen::protocol
