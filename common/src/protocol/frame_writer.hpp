// frame_writer: builds one frame from packets that are already in the wire encoding.
//
// The frame is the 8-byte body length L, the 8-byte packet count N and, for each packet,
// its 8-byte length and its bytes (all numbers big-endian); it is written into one
// allocation of its exact size. An empty list gives the 16-byte frame with L = 8, N = 0.
#pragma once

#include <cstddef>  // sizes
#include <cstdint>  // bytes
#include <span>     // the packets
#include <vector>   // the frame

namespace quillfen::protocol {

// Total size in bytes (header included) of the frame holding packets of these sizes.
std::size_t frame_size(std::span<const std::span<const std::uint8_t>> packets);

// Builds the whole frame, header included, around the encoded packets in order.
std::vector<std::uint8_t> write_frame(std::span<const std::span<const std::uint8_t>> packets);

// The same for packets held as byte lists (what the packet encoder produces).
std::vector<std::uint8_t> write_frame(std::span<const std::vector<std::uint8_t>> packets);

}  // namespace quillfen::protocol
