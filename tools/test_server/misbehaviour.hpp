// misbehaviour: the broken bytes the test server sends on purpose, to test how the client
// survives a bad server.
//
//   unknown_tag        a well-formed frame holding one packet whose tag is 64
//   truncated_payload  a well-formed frame holding a Ping (tag 2) without its number
//   oversized_header   a header announcing a body above the client's 64 MiB limit
//   truncated_frame    a header announcing 64 body bytes followed by only 10 of them
//                      (the session closes the connection after it)
//   zlib_bomb          a compressed inventory (tag 32) or market (tag 48) packet whose
//                      zlib stream inflates to far more than any real payload
// Closing, refusing, splitting frames across writes and batching several frames into one
// write are the session's (session.hpp).
#pragma once

#include <cstdint>      // bytes
#include <optional>     // lookups
#include <string_view>  // names
#include <vector>       // byte lists

namespace quillfen::test_server {

// A frame with one packet of these raw bytes (the packet encoding is not checked).
std::vector<std::uint8_t> frame_with_packet(const std::vector<std::uint8_t>& packet);

// The frame of one packet with tag 64, which no side knows.
std::vector<std::uint8_t> unknown_tag_frame();

// The frame of one Ping whose 64-bit payload is missing.
std::vector<std::uint8_t> truncated_payload_frame();

// The 8-byte header of a frame announcing body_length body bytes, and nothing else.
std::vector<std::uint8_t> oversized_header(std::uint64_t body_length);

// A header announcing 64 body bytes and the first 10 of them.
std::vector<std::uint8_t> truncated_frame();

// A zlib stream (RFC 1950) of inflated_size zero bytes, built in chunks.
std::vector<std::uint8_t> zlib_zeros(std::uint64_t inflated_size);

// The bytes of a packet with this tag whose payload is a byte list (tags 32 and 48).
std::vector<std::uint8_t> byte_list_packet(std::uint32_t tag, const std::vector<std::uint8_t>& payload);

// The zlib stream of the bytes, for the compressed inventory and market packets.
std::vector<std::uint8_t> zlib_compress(const std::vector<std::uint8_t>& bytes);

}  // namespace quillfen::test_server
