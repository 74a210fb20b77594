#include "protocol/frame_cutter.hpp"

#include <algorithm>  // copy_n, max
#include <array>      // a header split over chunks
#include <limits>     // size range

namespace quillfen::protocol {
namespace {

// A buffer emptied by consumption gives its memory back once it grew past this.
constexpr std::size_t kKeepCapacity = std::size_t{1} << 20;
// Room kept past the end of the frame under way, for the chunk that completes it to carry
// the start of the next frames without growing the buffer again.
constexpr std::size_t kFrameSlack = std::size_t{64} << 10;

}  // namespace

FrameCutter::FrameCutter(std::uint64_t max_body) : max_body_(max_body) {}

void FrameCutter::feed(std::span<const std::uint8_t> chunk) {
    if (oversized_)
        return;
    compact();
    const std::size_t want = buffer_.size() + chunk.size();
    if (want > buffer_.capacity())
        buffer_.reserve(grown_capacity(chunk, want));
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
}

std::size_t FrameCutter::grown_capacity(std::span<const std::uint8_t> chunk, std::size_t want) const {
    const std::size_t doubled = std::max(want, 2 * buffer_.capacity());
    // The header of the frame under way, from the buffered bytes and the chunk.
    const std::span<const std::uint8_t> pending = std::span{buffer_}.subspan(read_);
    if (pending.size() + chunk.size() < kFrameHeaderSize)
        return doubled;
    std::array<std::uint8_t, kFrameHeaderSize> header{};
    const std::size_t from_pending = std::min(pending.size(), kFrameHeaderSize);
    std::copy_n(pending.begin(), from_pending, header.begin());
    std::copy_n(chunk.begin(), kFrameHeaderSize - from_pending, header.begin() + from_pending);
    const std::uint64_t length = read_be64(header);
    if (length > max_body_ || length > std::numeric_limits<std::size_t>::max() / 4)
        return doubled;  // next() reports it; nothing more is buffered
    if (length <= kKeepCapacity)
        return doubled;  // small frames: the usual growth costs little
    // The whole frame at once: a large frame's buffer grows once, to its size, instead of
    // doubling up to twice it (and holding the old block beside the new one each time).
    const std::size_t frame_end = read_ + kFrameHeaderSize + static_cast<std::size_t>(length) + kFrameSlack;
    return want > frame_end ? doubled : frame_end;
}

void FrameCutter::release_taken() {
    if (read_ == 0 || buffer_.capacity() <= kKeepCapacity)
        return;  // small buffers are compacted by the next feed()
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
    if (buffer_.size() < buffer_.capacity() / 2)
        buffer_.shrink_to_fit();
}

Cut FrameCutter::next() {
    if (oversized_)
        return *oversized_;
    const std::span<const std::uint8_t> pending = std::span{buffer_}.subspan(read_);
    if (pending.size() < kFrameHeaderSize)
        return NeedMore{};

    const std::uint64_t length = read_be64(pending);
    if (length > max_body_) {
        oversized_ = Oversized{length, max_body_};
        return *oversized_;
    }
    // length <= max_body_, so the sum below cannot wrap.
    if (pending.size() - kFrameHeaderSize < length)
        return NeedMore{};

    const auto body = pending.subspan(kFrameHeaderSize, static_cast<std::size_t>(length));
    read_ += kFrameHeaderSize + body.size();
    return Frame{body};
}

void FrameCutter::reset() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    read_ = 0;
    oversized_.reset();
}

void FrameCutter::compact() {
    if (read_ == 0)
        return;
    if (read_ == buffer_.size()) {
        buffer_.clear();
        if (buffer_.capacity() > kKeepCapacity)
            buffer_.shrink_to_fit();
        read_ = 0;
    } else if (read_ >= buffer_.size() - read_) {
        // The bytes moved are fewer than the bytes consumed since the last move, so
        // compaction costs O(1) per byte received.
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
        read_ = 0;
    }
}

}  // namespace quillfen::protocol
