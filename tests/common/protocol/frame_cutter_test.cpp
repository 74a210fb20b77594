/*
 * Feeds byte streams to a FrameCutter in chosen chunks and compares what next() hands out with
 * short text forms. The tables go through cut_stream, which drains the cutter after each chunk and
 * turns each outcome into text with describe. A body that is malformed inside still counts as a
 * cut frame and the stream goes on, whereas a length above the limit stops it until reset(). The
 * last two tests also watch the memory held, which must follow the chunk and frame sizes and not
 * the length of the stream.
 */
#include "protocol/frame_cutter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frame_bytes.hpp"
#include "protocol/frame_body.hpp"

namespace quillfen::protocol {
namespace {

using testing::be64;
using testing::body_of;
using testing::ByteList;
using testing::cat;
using testing::frame_of;

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// One line per outcome of next(): "[020a,0f]" for a frame, "bad(fault,packet,missing)"
// for a malformed body, "oversized(L)" for a header above the limit.
std::string describe(const Cut& cut) {
    // The cutter looks at the outer length alone, so the body is split here to show whether its
    // contents hold together. The fault prints as a number: 0 for a short count, 1 for a short
    // length, 2 for a packet past the end.
    if (const auto* f = std::get_if<Frame>(&cut)) {
        const SplitBody packets = split_frame_body(f->body);
        if (const auto* e = std::get_if<BodyError>(&packets)) {
            return fmt::format("bad({},{},{})", static_cast<int>(e->fault), e->packet, e->additional);
        }
        std::string out = "[";
        for (const auto r : std::get<PacketRanges>(packets)) {
            if (out.size() > 1)
                out += ",";
            out += testing::hex(r);
        }
        return out + "]";
    }
    if (const auto* o = std::get_if<Oversized>(&cut))
        return fmt::format("oversized({})", o->announced);
    return "need-more";
}

// Feeds the stream in chunks that end at the given offsets (and at its end), draining
// next() after each chunk; the stream stops at the first oversized header.
std::vector<std::string> cut_stream(FrameCutter& cutter, const ByteList& stream,
                                    std::vector<std::size_t> ends) {
    // The offsets must ascend and stay within the stream, because to - from is unsigned. Adding
    // the stream's end makes an empty list mean one single read.
    ends.push_back(stream.size());
    std::vector<std::string> out;
    std::size_t from = 0;
    for (const std::size_t to : ends) {
        cutter.feed(std::span{stream}.subspan(from, to - from));
        from = to;
        for (Cut cut = cutter.next(); !std::holds_alternative<NeedMore>(cut); cut = cutter.next()) {
            out.push_back(describe(cut));
            // Once oversized, next() keeps giving the same answer and NeedMore doesn't come, so
            // without this return the loop would not end.
            if (std::holds_alternative<Oversized>(cut))
                return out;
        }
    }
    return out;
}

std::vector<std::size_t> every_byte(std::size_t n) {
    std::vector<std::size_t> ends;
    // Stops at n - 1 because cut_stream adds the final offset itself.
    for (std::size_t i = 1; i < n; ++i)
        ends.push_back(i);
    return ends;
}

// These frames take 26, 35 and 16 bytes, with bodies of 18, 27 and 8. The split offsets and the
// limits of 26 and 27 in the table below rest on these sizes.
const ByteList kPing = frame_of(body_of({{0x02, 0x0A}}));
const ByteList kTwo = frame_of(body_of({{0x02, 0x0A}, {0x0F}}));
const ByteList kEmpty = frame_of(be64(0));

struct Case {
    const char* name;
    ByteList stream;
    std::vector<std::size_t> ends;  // chunk boundaries; empty = one read
    std::vector<std::string> want;
    // Compared with the body length alone, without the 8 header bytes.
    std::uint64_t max_body = kMaxFrameBody;
};

TEST(FrameCutter, CutsTheStreamIntoFrames) {
    const ByteList two_frames = cat({kPing, kTwo});
    // In kPing, offset 3 falls in the header, 8 right behind it and 20 inside the packet length,
    // which spans bytes 16 to 23. A body length of 2^64-8 is chosen because adding the 8 header
    // bytes would wrap to 0 and make the frame look complete.
    const Case cases[] = {
        {"one frame in one read", kPing, {}, {"[020a]"}},
        {"header split in the middle", kPing, {3}, {"[020a]"}},
        {"header complete, body missing", kPing, {8}, {"[020a]"}},
        {"split inside the packet length", kPing, {20}, {"[020a]"}},
        {"several frames in one read", cat({kPing, kTwo, kEmpty}), {}, {"[020a]", "[020a,0f]", "[]"}},
        {"second frame split across reads", two_frames, {kPing.size() + 5}, {"[020a]", "[020a,0f]"}},
        {"one byte per read", two_frames, every_byte(two_frames.size()), {"[020a]", "[020a,0f]"}},
        {"zero packets", kEmpty, {}, {"[]"}},
        {"incomplete frame yields nothing", ByteList(kTwo.begin(), kTwo.end() - 1), {}, {}},
        {"count larger than the packets present, next frame still cut",
         cat({frame_of(cat({be64(3), be64(1), {0x0F}})), kPing}),
         {},
         {"bad(1,1,8)", "[020a]"}},
        {"packet length past the end, next frame still cut",
         cat({frame_of(cat({be64(1), be64(9), {1, 2}})), kPing}),
         {},
         {"bad(2,0,7)", "[020a]"}},
        {"empty body", cat({be64(0), kPing}), {}, {"bad(0,0,8)", "[020a]"}},
        {"packet length near 2^64",
         cat({frame_of(cat({be64(1), be64(kMax - 1), {7}})), kPing}),
         {},
         {fmt::format("bad(2,0,{})", kMax - 2), "[020a]"}},
        {"oversized header stops the stream",
         cat({kPing, be64(kMaxFrameBody + 1), kPing}),
         {},
         {"[020a]", fmt::format("oversized({})", kMaxFrameBody + 1)}},
        {"body length 2^64-1 does not wrap",
         cat({be64(kMax), kPing}),
         {},
         {fmt::format("oversized({})", kMax)}},
        {"body length 2^64-8 does not wrap",
         cat({be64(kMax - 7), kPing}),
         {},
         {fmt::format("oversized({})", kMax - 7)}},
        {"body exactly at the limit", cat({kTwo, kPing}), {}, {"[020a,0f]", "[020a]"}, 27},
        {"body one byte above the limit", cat({kPing, kTwo}), {}, {"[020a]", "oversized(27)"}, 26},
    };
    for (const auto& c : cases) {
        FrameCutter cutter{c.max_body};
        EXPECT_EQ(cut_stream(cutter, c.stream, c.ends), c.want) << c.name;
    }
}

TEST(FrameCutter, OversizedUntilResetThenCutsAgain) {
    FrameCutter cutter;
    cutter.feed(cat({be64(kMaxFrameBody + 1), kPing}));
    EXPECT_TRUE(std::holds_alternative<Oversized>(cutter.next()));
    // A sound frame arriving later must not revive the stream, since nothing marks where a frame
    // begins after a length that can't be used.
    cutter.feed(kPing);
    EXPECT_TRUE(std::holds_alternative<Oversized>(cutter.next())) << "the stream cannot be resynchronised";
    EXPECT_TRUE(cutter.oversized());

    // Drops the buffered bytes together with the oversized state; a leftover byte would shift the
    // header of the frame fed next.
    cutter.reset();
    EXPECT_EQ(cutter.buffered(), 0u);
    EXPECT_EQ(cut_stream(cutter, kPing, {}), std::vector<std::string>{"[020a]"});
}

// A long stream of frames of varied sizes, fed in random chunks, must cut to the same
// frames as when fed whole, while the buffer stays around one chunk plus one frame.
TEST(FrameCutter, RandomChunksMatchOneReadAndMemoryStaysBounded) {
    // The fixed seed gives the same stream and the same chunks on every run, so a failure can be
    // repeated.
    std::mt19937 rng{12345};
    ByteList stream;
    std::size_t largest_frame = 0;
    for (int i = 0; i < 3000; ++i) {
        // Sizes run from 0 to 199 bytes, and count, lengths and the second packet add 33, so a
        // frame has at most 232 bytes.
        ByteList packet(rng() % 200, static_cast<std::uint8_t>(i));
        const ByteList frame = frame_of(body_of({packet, {0x0F}}));
        largest_frame = std::max(largest_frame, frame.size());
        stream = cat({stream, frame});
    }
    FrameCutter whole;
    const auto want = cut_stream(whole, stream, {});
    ASSERT_EQ(want.size(), 3000u);

    constexpr std::size_t kChunk = 4096;
    FrameCutter cutter;
    std::vector<std::string> got;
    std::size_t peak = 0;
    for (std::size_t from = 0; from < stream.size();) {
        // At least 1 byte, so the loop advances, and no more than what is left of the stream.
        const std::size_t n = std::min<std::size_t>(1 + rng() % kChunk, stream.size() - from);
        cutter.feed(std::span{stream}.subspan(from, n));
        from += n;
        for (Cut cut = cutter.next(); !std::holds_alternative<NeedMore>(cut); cut = cutter.next()) {
            got.push_back(describe(cut));
        }
        peak = std::max(peak, cutter.footprint());
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(cutter.buffered(), 0u);
    // The bound is at most 4 * (4096 + 232) = 17312 bytes, a small part of what 3000 frames add up
    // to, so a buffer that kept consumed frames would exceed it.
    EXPECT_LE(peak, 4 * (kChunk + largest_frame)) << "consumed frames must not pile up in the buffer";
}

// A large frame arriving in receive-sized chunks: the buffer grows once its header is in,
// to about the frame's size (not to twice it), and gives the memory back once the frame
// was taken, keeping the start of the next frame.
TEST(FrameCutter, ALargeFrameGrowsTheBufferOnceAndIsGivenBack) {
    // 8 MiB of payload plus 24 bytes of header, count and length.
    const ByteList large = frame_of(body_of({ByteList(std::size_t{8} << 20, 0x2F)}));
    const ByteList stream = cat({large, kPing});
    constexpr std::size_t kChunk = 4096;
    FrameCutter cutter;
    std::vector<std::size_t> footprints;
    std::vector<std::string> got;
    for (std::size_t from = 0; from < stream.size(); from += kChunk) {
        cutter.feed(std::span{stream}.subspan(from, std::min(kChunk, stream.size() - from)));
        // Read between feed and next(), so the single entry expected below means that the first
        // feed, which brings in the header, already made room for the whole frame.
        if (footprints.empty() || footprints.back() != cutter.footprint())
            footprints.push_back(cutter.footprint());
        for (Cut cut = cutter.next(); !std::holds_alternative<NeedMore>(cut); cut = cutter.next()) {
            // Eight characters are enough to tell the frames apart and keep millions of hex digits
            // out of the results. The body is read before release_taken gives its memory back.
            got.push_back(describe(cut).substr(0, 8));
            cutter.release_taken();
            // The last chunk holds the final 24 bytes of the large frame and all 26 of kPing, so
            // this release has to shrink the buffer and still keep an unread frame.
            EXPECT_LE(cutter.footprint(), std::size_t{1} << 20) << "after " << got.back();
        }
    }
    EXPECT_EQ(got, (std::vector<std::string>{"[2f2f2f2", "[020a]"}));
    EXPECT_EQ(footprints.size(), 1u) << "one growth, when the header came in";
    EXPECT_LE(footprints.front(), large.size() + (std::size_t{128} << 10));
    EXPECT_GE(footprints.front(), large.size());
}

}  // namespace
}  // namespace quillfen::protocol
