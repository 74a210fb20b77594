#include "network/inflate.hpp"

#include <zlib.h>  // inflate

#include <algorithm>  // min
#include <limits>     // uInt range

#include <fmt/format.h>  // error texts

namespace quillfen::net {

namespace {

constexpr std::size_t kStep = 256 * 1024;

// Releases the inflater however the function returns.
struct InflaterGuard {
    z_stream* stream;
    ~InflaterGuard() { inflateEnd(stream); }
};

}  // namespace

InflateResult inflate_zlib(std::span<const std::uint8_t> input, std::uint64_t limit) {
    if (input.size() > std::numeric_limits<uInt>::max())
        return std::string{"compressed payload too large"};
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return std::string{"inflater could not start"};
    InflaterGuard guard{&zs};
    zs.next_in = const_cast<Bytef*>(input.data());
    zs.avail_in = static_cast<uInt>(input.size());

    std::vector<std::uint8_t> out;
    for (;;) {
        if (out.size() >= limit) {
            // Room is spent: one more byte of output means the payload is over the limit.
            std::uint8_t probe = 0;
            zs.next_out = &probe;
            zs.avail_out = 1;
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_STREAM_END && zs.avail_out == 1)
                break;
            if (zs.avail_out == 0)
                return fmt::format("inflated payload over {} bytes", limit);
            if (rc != Z_OK)
                return fmt::format("corrupt zlib stream ({})", zs.msg ? zs.msg : "error");
            return std::string{"truncated zlib stream"};
        }
        const std::size_t grow = static_cast<std::size_t>(std::min<std::uint64_t>(kStep, limit - out.size()));
        const std::size_t before = out.size();
        out.resize(before + grow);
        zs.next_out = out.data() + before;
        zs.avail_out = static_cast<uInt>(grow);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(before + grow - zs.avail_out);
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && zs.avail_out != 0)
            return std::string{"truncated zlib stream"};
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return fmt::format("corrupt zlib stream ({})", zs.msg ? zs.msg : "error");
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            return std::string{"truncated zlib stream"};
    }
    if (zs.avail_in != 0)
        return std::string{"data after the end of the zlib stream"};
    return out;
}

}  // namespace quillfen::net
