// frame_body: splits the body of one frame into the byte ranges of its packets.
//
// A body is N (8 bytes, big-endian) followed by N times a length Pi (8 bytes,
// big-endian) and Pi packet bytes. Bytes after the last packet are ignored. Every
// failure is a shortage: the body ends before a field or a packet does; the number of
// missing bytes is reported so that the packet codec can turn it into its own
// "unexpected end" error. No arithmetic on the 64-bit fields can overflow.
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>  // 64-bit counts and lengths
#include <span>     // views into the body
#include <variant>  // ranges or error
#include <vector>   // the list of ranges

namespace quillfen::protocol {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// What ended too early.
enum class BodyFault : std::uint8_t {
    ShortCount,     // the body is shorter than the 8-byte packet count
    ShortLength,    // the body ends inside (or before) a packet's 8-byte length
    PacketPastEnd,  // a packet's declared length runs past the end of the body
};

// Why a body could not be split.
struct BodyError {
    BodyFault fault;
    std::uint64_t packet;      // index of the packet being read (0 for ShortCount)
    std::uint64_t additional;  // bytes missing from the body
    bool operator==(const BodyError&) const = default;
};

// The packets of a body, in frame order; each view points into the body.
using PacketRanges = std::vector<std::span<const std::uint8_t>>;

// The packets of a body, or why there are none.
using SplitBody = std::variant<PacketRanges, BodyError>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Splits a frame body into its packets' byte ranges (views into body).
SplitBody split_frame_body(std::span<const std::uint8_t> body);

}  // namespace quillfen::protocol
