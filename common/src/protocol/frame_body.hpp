// frame_body: splits the body of one frame into the byte ranges of its packets.
//
// A body is N (8 bytes, big-endian) followed by N times a length Pi (8 bytes,
// big-endian) and Pi packet bytes. Bytes after the last packet are ignored. PacketWalk
// yields the packets one at a time, so that a decoder handles each packet before it looks
// at the next one's length; split_frame_body() walks the whole body at once. Every
// failure is a shortage: the body ends before a field or a packet does; the number of
// missing bytes is reported so that the packet codec can turn it into its own
// "unexpected end" error. No arithmetic on the 64-bit fields can overflow.
#pragma once

#include <cstdint>   // 64-bit counts and lengths
#include <optional>  // the end of a walk
#include <span>      // views into the body
#include <variant>   // ranges or error
#include <vector>    // the list of ranges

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

// One step of a walk: the next packet's bytes, or why the body ends before them.
using PacketStep = std::variant<std::span<const std::uint8_t>, BodyError>;

// Walks a body's packets in frame order, reading each length only when it is reached.
class PacketWalk {
  public:
    explicit PacketWalk(std::span<const std::uint8_t> body);

    // The packet count N the body announces (0 when the body is too short to hold it).
    std::uint64_t count() const { return count_; }

    // The next packet, or the error that ends the walk; nothing once every packet was
    // walked or an error was returned.
    std::optional<PacketStep> next();

  private:
    std::span<const std::uint8_t> body_;
    std::uint64_t count_ = 0;
    std::uint64_t index_ = 0;
    std::size_t pos_ = 0;
    std::optional<BodyError> pending_;  // a count that does not fit: the first step's error
    bool done_ = false;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Splits a frame body into its packets' byte ranges (views into body).
SplitBody split_frame_body(std::span<const std::uint8_t> body);

}  // namespace quillfen::protocol
