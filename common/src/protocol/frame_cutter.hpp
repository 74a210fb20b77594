// frame_cutter: cuts complete frames out of the byte stream of one connection.
//
// The connection's read loop feeds every received chunk and then takes frames with
// next() until it answers NeedMore. One chunk may complete several frames; one frame
// may arrive over many chunks. A frame whose body is malformed is removed like any
// other and the frames after it are cut normally. A header announcing a body larger
// than the limit cannot be skipped (the stream cannot be resynchronised): the cutter
// then answers Oversized until reset(), and the caller must drop the connection.
//
// Cost is linear in the bytes received: consumed frames advance a read offset and the
// buffer is compacted only when the consumed part is at least half of it. The buffer
// holds at most one partial frame (header + limit) plus the chunk just fed, as long as
// the caller drains next() after every feed(); once a frame's header is in, the buffer
// grows at once to hold that whole frame (and a little after it), never to twice it.
// A caller done with a frame's body calls release_taken() before it works on what it
// decoded, so that a large frame's bytes are not held beside its packets.
//
// The connection's reader hands each Frame's body to the packet codec (BinCode::decode),
// which takes its packets one at a time; a caller that works on the packets' ranges
// splits the body itself with split_frame_body() (protocol/frame_body). On Oversized the
// reader logs and drops the connection; a new connection starts with reset().
#pragma once

#include <cstddef>   // sizes and offsets
#include <cstdint>   // bytes and 64-bit lengths
#include <optional>  // the oversized state
#include <span>      // chunks and views
#include <variant>   // the outcomes of next()
#include <vector>    // the stream buffer

#include "protocol/frame_layout.hpp"  // kMaxFrameBody

namespace quillfen::protocol {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// No complete frame is buffered; feed more bytes.
struct NeedMore {};

// One complete frame, removed from the stream. The views point into the cutter's buffer
// and stay valid until the next feed() or reset().
struct Frame {
    std::span<const std::uint8_t> body;  // the L bytes after the header
};

// The header announces a body larger than the limit; the connection must be dropped.
struct Oversized {
    std::uint64_t announced;  // the body length L of the header
    std::uint64_t limit;      // the largest body accepted
};

// What next() found.
using Cut = std::variant<NeedMore, Frame, Oversized>;

//----------------------------------------------------------------------------------
// FrameCutter
//----------------------------------------------------------------------------------

class FrameCutter {
  public:
    // A cutter with an empty buffer accepting bodies of at most max_body bytes.
    explicit FrameCutter(std::uint64_t max_body = kMaxFrameBody);

    // Appends a received chunk (ignored once the stream is oversized).
    void feed(std::span<const std::uint8_t> chunk);

    // Takes the next complete frame off the stream, or reports why there is none.
    Cut next();

    // Gives back the memory of the frames already taken when the buffer is large (their
    // bodies' views end here); the bytes not yet taken stay buffered.
    void release_taken();

    // Forgets everything buffered and any oversized state (for a new connection).
    void reset();

    // Bytes received and not yet taken as frames.
    std::size_t buffered() const { return buffer_.size() - read_; }

    // Bytes of memory the buffer holds (for checking that it stays bounded).
    std::size_t footprint() const { return buffer_.capacity(); }

    // True once a header announced a body above the limit (until reset()).
    bool oversized() const { return oversized_.has_value(); }

  private:
    void compact();
    // The capacity to grow to for `want` bytes, `chunk` being about to be appended.
    std::size_t grown_capacity(std::span<const std::uint8_t> chunk, std::size_t want) const;

    std::uint64_t max_body_;
    std::vector<std::uint8_t> buffer_;
    std::size_t read_ = 0;  // start of the unconsumed bytes in buffer_
    std::optional<Oversized> oversized_;
};

}  // namespace quillfen::protocol
