// frame_layout: the byte layout of a frame on the connection, and the texts and
// thresholds of the codec's traffic records.
//
// A frame is an 8-byte header and a body; every number of the frame itself is an
// unsigned 64-bit big-endian integer:
//   L (body length) | N (packet count) | P1 | packet 1 | P2 | packet 2 | ...
// with L = 8 + sum(8 + Pi). The packets inside are in the little-endian wire encoding,
// which this layer never looks into.
//
// Extension point: the packet codec (BinCode) sits on top of this layer. Its encode
// encodes each packet into its own byte list, hands the lists to write_frame()
// (frame_writer.hpp) and logs with log_sent_frame(); its decode takes a body (from
// FrameCutter, frame_cutter.hpp), walks it with PacketWalk (frame_body.hpp), decodes
// each packet from its range alone before reading the next, and logs with
// log_received_body(). The two
// error records use log_encode_error() / log_decode_error() below.
#pragma once

#include <cstddef>      // sizes
#include <cstdint>      // 64-bit header fields
#include <span>         // byte views
#include <string_view>  // record texts
#include <utility>      // std::forward

#include "lib/log.hpp"  // records and the debug-level test

namespace quillfen::protocol {

//----------------------------------------------------------------------------------
// Layout constants
//----------------------------------------------------------------------------------

// Size of the body-length header in front of every body.
inline constexpr std::size_t kFrameHeaderSize = 8;
// Size of the packet count at the start of a body.
inline constexpr std::size_t kPacketCountSize = 8;
// Size of the length in front of every packet.
inline constexpr std::size_t kPacketLengthSize = 8;
// The largest body the receiving side accepts (64 MiB); a header announcing more ends
// the connection, since the stream cannot be resynchronised.
inline constexpr std::uint64_t kMaxFrameBody = std::uint64_t{64} * 1024 * 1024;
// Frames (sent) and bodies (received) up to this many bytes are logged with their
// packets, longer ones by size alone.
inline constexpr std::uint64_t kLargeFrameThreshold = 255;

//----------------------------------------------------------------------------------
// Record texts
//----------------------------------------------------------------------------------

// Target of every record the codec writes.
inline constexpr std::string_view kCodecTarget = "common::protocol::bincode";
// Prefix of the debug record of a sent frame.
inline constexpr std::string_view kSentPrefix = ">> ";
// Prefix of the debug record of a received frame.
inline constexpr std::string_view kReceivedPrefix = "<< ";
// Error record of a packet that failed to encode (followed by the failure's text).
inline constexpr std::string_view kEncodeErrorPrefix = "Error encoding packet ";
// Error record of a body that failed to decode (followed by the error's text form).
inline constexpr std::string_view kDecodeErrorPrefix = "Error decoding packet: ";

//----------------------------------------------------------------------------------
// Big-endian fields
//----------------------------------------------------------------------------------

// Reads a big-endian 64-bit number from the first 8 bytes (the caller checks the size).
constexpr std::uint64_t read_be64(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Writes a big-endian 64-bit number into the first 8 bytes (the caller checks the size).
constexpr void write_be64(std::span<std::uint8_t> out, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
}

//----------------------------------------------------------------------------------
// Traffic records
//----------------------------------------------------------------------------------

// Debug record of a frame: prefix and the packet list's text form when size is at most
// kLargeFrameThreshold, else prefix, size and "b". list_text() runs only when needed.
template <typename ListText>
void log_traffic(std::string_view prefix, std::uint64_t size, ListText&& list_text) {
    if (!log::enabled(log::Level::Debug))
        return;
    if (size <= kLargeFrameThreshold) {
        log::debug(kCodecTarget, "{}{}", prefix, list_text());
    } else {
        log::debug(kCodecTarget, "{}{}b", prefix, size);
    }
}

// Debug record of a sent frame, measured whole (header included): ">> ...".
template <typename ListText>
void log_sent_frame(std::uint64_t frame_size, ListText&& list_text) {
    log_traffic(kSentPrefix, frame_size, std::forward<ListText>(list_text));
}

// Debug record of a received frame, measured by its body alone: "<< ...".
template <typename ListText>
void log_received_body(std::uint64_t body_size, ListText&& list_text) {
    log_traffic(kReceivedPrefix, body_size, std::forward<ListText>(list_text));
}

// Error record "Error encoding packet " and the failure's text.
inline void log_encode_error(std::string_view failure) {
    log::error(kCodecTarget, "{}{}", kEncodeErrorPrefix, failure);
}

// Error record "Error decoding packet: " and the error's text form.
inline void log_decode_error(std::string_view error_text) {
    log::error(kCodecTarget, "{}{}", kDecodeErrorPrefix, error_text);
}

}  // namespace quillfen::protocol
