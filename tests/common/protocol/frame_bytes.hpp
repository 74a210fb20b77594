// frame_bytes: builds raw frame bytes for the protocol tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace quillfen::protocol::testing {

using ByteList = std::vector<std::uint8_t>;

// The 8 big-endian bytes of v.
inline ByteList be64(std::uint64_t v) {
    ByteList out(8);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(v >> (56 - 8 * i));
    return out;
}

// The parts one after the other.
inline ByteList cat(std::initializer_list<ByteList> parts) {
    ByteList out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A body: the count, then each packet's length and bytes.
inline ByteList body_of(std::initializer_list<ByteList> packets) {
    ByteList out = be64(packets.size());
    for (const auto& p : packets)
        out = cat({out, be64(p.size()), p});
    return out;
}

// A whole frame around a body.
inline ByteList frame_of(const ByteList& body) {
    return cat({be64(body.size()), body});
}

// Lower-case hex of the bytes, no separators ("020a").
template <typename Bytes>
std::string hex(const Bytes& bytes) {
    std::string out;
    for (const auto b : bytes)
        out += fmt::format("{:02x}", static_cast<unsigned>(b));
    return out;
}

}  // namespace quillfen::protocol::testing
