// inflate: unpacking the zlib streams (RFC 1950) of the compressed inventory and market
// packets, with a bound on the memory a hostile payload can make the client use.
//
// The stream is inflated in steps into a buffer that may grow up to the output limit;
// the result is accepted only when the stream is complete (its end and checksum read)
// and nothing follows it. A truncated, corrupt or oversized stream gives an error text
// and no output.
#pragma once

#include <cstdint>  // bytes and limits
#include <span>     // the stream
#include <string>   // error texts
#include <variant>  // results
#include <vector>   // the output

namespace quillfen::net {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The largest inflated payload accepted (the frame limit of the wire).
inline constexpr std::uint64_t kMaxInflated = std::uint64_t{64} * 1024 * 1024;

// The inflated bytes, or why the stream was refused.
using InflateResult = std::variant<std::vector<std::uint8_t>, std::string>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Inflates one complete zlib stream of at most `limit` output bytes.
InflateResult inflate_zlib(std::span<const std::uint8_t> stream, std::uint64_t limit = kMaxInflated);

}  // namespace quillfen::net
