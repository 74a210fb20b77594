/*
 * Sizes and fills a frame in two passes over the packets. The first pass fixes the allocation, and
 * the second writes it front to back without growing it. Both public overloads forward to the same
 * templates, so views and byte lists get one layout.
 */
#include "protocol/frame_writer.hpp"

#include <algorithm>  // std::copy

#include "protocol/frame_layout.hpp"

namespace quillfen::protocol {
namespace {

template <typename Packets>
std::size_t size_of(const Packets& packets) {
    std::size_t size = kFrameHeaderSize + kPacketCountSize;
    for (const auto& p : packets)
        size += kPacketLengthSize + p.size();
    return size;
}

template <typename Packets>
std::vector<std::uint8_t> write(const Packets& packets) {
    std::vector<std::uint8_t> frame(size_of(packets));
    const std::span<std::uint8_t> out{frame};
    // L leaves out its own 8 bytes: packets of 3 and 5 bytes make a 40-byte frame with L = 32.
    write_be64(out, frame.size() - kFrameHeaderSize);
    write_be64(out.subspan(kFrameHeaderSize), packets.size());
    std::size_t pos = kFrameHeaderSize + kPacketCountSize;
    for (const auto& p : packets) {
        write_be64(out.subspan(pos), p.size());
        pos += kPacketLengthSize;
        // An empty packet copies nothing here, leaving just its zero length field.
        std::copy(p.begin(), p.end(), frame.begin() + static_cast<std::ptrdiff_t>(pos));
        pos += p.size();
    }
    return frame;
}

}  // namespace

std::size_t frame_size(std::span<const std::span<const std::uint8_t>> packets) {
    return size_of(packets);
}

std::vector<std::uint8_t> write_frame(std::span<const std::span<const std::uint8_t>> packets) {
    return write(packets);
}

std::vector<std::uint8_t> write_frame(std::span<const std::vector<std::uint8_t>> packets) {
    return write(packets);
}

}  // namespace quillfen::protocol
