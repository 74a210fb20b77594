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

// Runs the whole stream through the inflater, handing it `limit` bytes of output room at a
// time from room(): the inflated size when the stream is complete, within `limit` and not
// followed by anything, else the reason.
template <typename Room>
std::variant<std::uint64_t, std::string> run_inflater(std::span<const std::uint8_t> input,
                                                      std::uint64_t limit, Room&& room) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return std::string{"inflater could not start"};
    InflaterGuard guard{&zs};
    zs.next_in = const_cast<Bytef*>(input.data());
    zs.avail_in = static_cast<uInt>(input.size());
    std::uint64_t total = 0;
    for (;;) {
        // One byte more than the limit allows: output there means the payload is over it.
        const std::uint64_t left = limit - total;
        const std::span<std::uint8_t> out = room(total, left < kStep ? left + 1 : kStep);
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        total += out.size() - zs.avail_out;
        if (total > limit)
            return fmt::format("inflated payload over {} bytes", limit);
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
    return total;
}

}  // namespace

InflateResult inflate_zlib(std::span<const std::uint8_t> input, std::uint64_t limit) {
    if (input.size() > std::numeric_limits<uInt>::max())
        return std::string{"compressed payload too large"};
    // First pass: check the whole stream and learn its size, keeping none of the output.
    std::vector<std::uint8_t> scratch(kStep);
    auto counted = run_inflater(input, limit, [&](std::uint64_t, std::uint64_t n) {
        return std::span{scratch.data(), static_cast<std::size_t>(n)};
    });
    if (auto* error = std::get_if<std::string>(&counted))
        return std::move(*error);
    // Second pass into a buffer of exactly that size: it never grows, so no block is held
    // beside a larger one, and nothing is allocated for a stream that is refused.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::get<std::uint64_t>(counted)));
    std::uint8_t spare = 0;  // room past the end, which a checked stream never fills
    auto again = run_inflater(input, out.size(), [&](std::uint64_t at, std::uint64_t n) {
        if (at >= out.size())
            return std::span{&spare, 1};
        return std::span{out.data() + at,
                         static_cast<std::size_t>(std::min<std::uint64_t>(n, out.size() - at))};
    });
    if (auto* error = std::get_if<std::string>(&again))
        return std::move(*error);
    return out;
}

}  // namespace quillfen::net
