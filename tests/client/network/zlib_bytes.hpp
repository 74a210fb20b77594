// zlib_bytes: a whole zlib stream (RFC 1950) of some bytes, for the tests of compressed payloads.
#pragma once

#include <zlib.h>  // compress2

#include <cstdint>  // bytes
#include <vector>   // byte lists

namespace quillfen::testing {

inline std::vector<std::uint8_t> zlib_of(const std::vector<std::uint8_t>& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9);
    out.resize(size);
    return out;
}

}  // namespace quillfen::testing
