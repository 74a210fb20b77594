/*
 * Cuts a frame body into packet views by moving a cursor through it. The constructor reads the
 * packet count, then each next() reads one length and steps over that many bytes;
 * split_frame_body() repeats this until the walk ends or fails. The views borrow the body's
 * memory, which must outlive them.
 */
#include "protocol/frame_body.hpp"

#include <algorithm>  // std::min

#include "protocol/frame_layout.hpp"

namespace quillfen::protocol {

PacketWalk::PacketWalk(std::span<const std::uint8_t> body) : body_(body) {
    if (body.size() < kPacketCountSize) {
        // Held back until the first next(), since a constructor cannot return it.
        pending_ = BodyError{BodyFault::ShortCount, 0, kPacketCountSize - body.size()};
        return;
    }
    count_ = read_be64(body);
    pos_ = kPacketCountSize;
}

std::optional<PacketStep> PacketWalk::next() {
    if (done_)
        return std::nullopt;
    const auto fail = [&](BodyError error) {
        done_ = true;
        return std::optional<PacketStep>{error};
    };
    if (pending_)
        return fail(*pending_);
    if (index_ == count_) {
        done_ = true;
        return std::nullopt;
    }
    // pos_ never passes the end of the body, so this cannot wrap.
    const std::size_t left = body_.size() - pos_;
    if (left < kPacketLengthSize)
        return fail(BodyError{BodyFault::ShortLength, index_, kPacketLengthSize - left});
    const std::uint64_t length = read_be64(body_.subspan(pos_, kPacketLengthSize));
    pos_ += kPacketLengthSize;
    const std::size_t room = body_.size() - pos_;
    // Comparing with the room left avoids a sum that could overflow: length 10 with 4 bytes left
    // reports 6 missing.
    if (length > room)
        return fail(BodyError{BodyFault::PacketPastEnd, index_, length - room});
    const auto packet = body_.subspan(pos_, static_cast<std::size_t>(length));
    pos_ += packet.size();
    ++index_;
    return PacketStep{packet};
}

SplitBody split_frame_body(std::span<const std::uint8_t> body) {
    PacketWalk walk{body};
    PacketRanges packets;
    // The count comes off the wire: reserve no more than the body could possibly hold.
    const std::uint64_t fit = body.size() / kPacketLengthSize;
    // A 24-byte body announcing a million packets reserves only 3 slots.
    packets.reserve(static_cast<std::size_t>(std::min(walk.count(), fit)));
    while (auto step = walk.next()) {
        if (const auto* error = std::get_if<BodyError>(&*step))
            return *error;
        packets.push_back(std::get<std::span<const std::uint8_t>>(*step));
    }
    return packets;
}

}  // namespace quillfen::protocol
