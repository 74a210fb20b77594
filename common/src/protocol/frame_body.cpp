#include "protocol/frame_body.hpp"

#include <algorithm>  // std::min

#include "protocol/frame_layout.hpp"

namespace quillfen::protocol {

SplitBody split_frame_body(std::span<const std::uint8_t> body) {
    if (body.size() < kPacketCountSize) {
        return BodyError{BodyFault::ShortCount, 0, kPacketCountSize - body.size()};
    }
    const std::uint64_t count = read_be64(body);
    std::size_t pos = kPacketCountSize;

    PacketRanges packets;
    // The count comes off the wire: reserve no more than the body could possibly hold.
    const std::uint64_t fit = (body.size() - pos) / kPacketLengthSize;
    packets.reserve(static_cast<std::size_t>(std::min(count, fit)));

    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t left = body.size() - pos;
        if (left < kPacketLengthSize) {
            return BodyError{BodyFault::ShortLength, i, kPacketLengthSize - left};
        }
        const std::uint64_t length = read_be64(body.subspan(pos, kPacketLengthSize));
        pos += kPacketLengthSize;
        const std::size_t room = body.size() - pos;
        if (length > room)
            return BodyError{BodyFault::PacketPastEnd, i, length - room};
        packets.push_back(body.subspan(pos, static_cast<std::size_t>(length)));
        pos += static_cast<std::size_t>(length);
    }
    return packets;
}

}  // namespace quillfen::protocol
