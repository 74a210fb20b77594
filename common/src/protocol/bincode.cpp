#include "protocol/bincode.hpp"

#include <algorithm>  // list growth
#include <exception>  // encode failures
#include <new>        // allocation failures
#include <variant>    // the steps of a walk

#include "protocol/frame_body.hpp"
#include "protocol/frame_layout.hpp"
#include "protocol/frame_writer.hpp"
#include "wire/text_form.hpp"

namespace quillfen::protocol {

std::string packet_list_text(std::span<const Packet> packets) {
    std::string out{"["};
    for (std::size_t i = 0; i < packets.size(); ++i) {
        if (i != 0)
            out += ", ";
        wire::append_text(out, packets[i]);
    }
    out += ']';
    return out;
}

std::vector<std::uint8_t> BinCode::encode(std::span<const Packet> packets) const {
    std::vector<std::uint8_t> frame;
    try {
        std::vector<std::vector<std::uint8_t>> encoded;
        encoded.reserve(packets.size());
        for (const Packet& packet : packets)
            encoded.push_back(wire::encode(packet));
        frame = write_frame(std::span<const std::vector<std::uint8_t>>{encoded});
    } catch (const std::exception& e) {
        // The value encoding itself cannot fail; only memory for an absurd frame can run out.
        log_encode_error(e.what());
        return {};
    }
    log_sent_frame(frame.size(), [&] { return packet_list_text(packets); });
    return frame;
}

wire::Result<std::vector<Packet>> BinCode::decode_body(std::span<const std::uint8_t> body) {
    // Each packet is decoded before the next one's length is read, so the first fault in
    // frame order is the one reported. One memory budget serves the whole frame: the
    // packet list and everything its packets hold.
    const wire::WireError too_large{wire::SizeLimit{wire::kDecodeMemoryLimit}};
    std::size_t budget = wire::kDecodeMemoryLimit;
    PacketWalk walk{body};
    std::vector<Packet> packets;
    try {
        while (auto step = walk.next()) {
            if (const auto* error = std::get_if<BodyError>(&*step))
                return wire::WireError{wire::UnexpectedEnd{error->additional}};
            if (packets.size() == packets.capacity()) {
                // The old block is held beside the new one while the packets move.
                const std::size_t growth = std::max<std::size_t>(packets.capacity(), 1) * sizeof(Packet);
                if (growth > budget / 2)
                    return too_large;
                budget -= growth;
            }
            auto packet = wire::decode<Packet>(std::get<std::span<const std::uint8_t>>(*step), budget);
            if (!packet.ok())
                return packet.error();
            packets.push_back(std::move(packet.value()));
        }
    } catch (const std::bad_alloc&) {
        return too_large;
    }
    return packets;
}

std::vector<Packet> BinCode::decode(std::span<const std::uint8_t> body) const {
    auto packets = decode_body(body);
    if (!packets.ok()) {
        log_decode_error(wire::to_text(packets.error()));
        return {};
    }
    log_received_body(body.size(), [&] { return packet_list_text(packets.value()); });
    return std::move(packets.value());
}

}  // namespace quillfen::protocol
