// bincode: the packet codec, turning packets into frames and frame bodies into packets.
//
// `Protocol` is the codec interface; `BinCode` its one implementation, without state and
// safe to call from any thread. encode() builds one whole frame (header included) around
// the packets; decode() takes one frame body (the L bytes after the header, as cut by
// FrameCutter) and decodes each packet from its own byte range alone, one at a time. Both write the
// debug traffic records (">> ", "<< ", text forms built only at debug level) and, on
// failure, one error record, all with the target "common::protocol::bincode".
// `ToVec<T>::from_vec` decodes one value from a byte list, without logging.
#pragma once

#include <cstdint>  // bytes
#include <span>     // inputs
#include <string>   // text forms
#include <vector>   // frames and packet lists

#include "messages/packet.hpp"
#include "wire/codec.hpp"

namespace quillfen::protocol {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The codec interface of the connection.
class Protocol {
  public:
    virtual ~Protocol() = default;
    // The whole frame holding the packets in order, or an empty list when one failed to encode.
    virtual std::vector<std::uint8_t> encode(std::span<const Packet> packets) const = 0;
    // The packets of one frame body in frame order, or an empty list when it failed to decode.
    virtual std::vector<Packet> decode(std::span<const std::uint8_t> body) const = 0;
};

// The framed binary codec.
class BinCode final : public Protocol {
  public:
    // The frame, logged as ">> [...]" (or ">> <size>b"); empty, with an error record, on failure.
    std::vector<std::uint8_t> encode(std::span<const Packet> packets) const override;
    // The packets, logged as "<< [...]" (or "<< <size>b"); empty, with an error record, on failure.
    std::vector<Packet> decode(std::span<const std::uint8_t> body) const override;

    // The packets of a body or the first error, without any record.
    static wire::Result<std::vector<Packet>> decode_body(std::span<const std::uint8_t> body);
};

// Decoding of one value of type T from the start of a byte list.
template <typename T>
struct ToVec {
    // The value, or the error of the first read that failed; bytes after the value are ignored.
    static wire::Result<T> from_vec(std::span<const std::uint8_t> bytes) { return wire::decode<T>(bytes); }
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The text form of a packet list: "[Ping(5), GameSurrender]", "[]" when empty.
std::string packet_list_text(std::span<const Packet> packets);

}  // namespace quillfen::protocol
