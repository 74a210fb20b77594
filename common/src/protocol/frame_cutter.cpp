#include "protocol/frame_cutter.hpp"

namespace quillfen::protocol {
namespace {

// A buffer emptied by consumption gives its memory back once it grew past this.
constexpr std::size_t kKeepCapacity = std::size_t{1} << 20;

}  // namespace

FrameCutter::FrameCutter(std::uint64_t max_body) : max_body_(max_body) {}

void FrameCutter::feed(std::span<const std::uint8_t> chunk) {
    if (oversized_)
        return;
    compact();
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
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
