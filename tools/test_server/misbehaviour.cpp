/*
 * Builds byte sequences a client should fail on, at different depths. Some go through the real
 * frame writer, so the frame is sound and only the packet inside is bad; others start from a bare
 * header, so the frame itself does not match its announced length. The zlib helpers make payloads,
 * which byte_list_packet puts behind a tag and frame_with_packet can then frame. The results are
 * plain byte lists, and sending them is left to the caller.
 */
#include "misbehaviour.hpp"

#include <zlib.h>  // deflate

#include <span>  // packet views

#include "protocol/frame_layout.hpp"
#include "protocol/frame_writer.hpp"
#include "wire/codec.hpp"

namespace quillfen::test_server {

std::vector<std::uint8_t> frame_with_packet(const std::vector<std::uint8_t>& packet) {
    const std::vector<std::uint8_t> packets[] = {packet};
    return protocol::write_frame(std::span<const std::vector<std::uint8_t>>(packets));
}

std::vector<std::uint8_t> unknown_tag_frame() {
    return frame_with_packet({64});
}

std::vector<std::uint8_t> truncated_payload_frame() {
    return frame_with_packet({2});
}

std::vector<std::uint8_t> oversized_header(std::uint64_t body_length) {
    std::vector<std::uint8_t> out(protocol::kFrameHeaderSize);
    protocol::write_be64(out, body_length);
    return out;
}

std::vector<std::uint8_t> truncated_frame() {
    std::vector<std::uint8_t> out = oversized_header(64);
    // Gives 8 header bytes and 10 zero bytes, 18 in all, where the header promises 8 + 64 = 72, so
    // a reader keeps waiting for 54 more.
    out.resize(out.size() + 10, 0);
    return out;
}

std::vector<std::uint8_t> zlib_zeros(std::uint64_t inflated_size) {
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    // One shared 1 MiB block serves as the input of every round, so the memory needed for input
    // does not grow with inflated_size.
    static const std::vector<std::uint8_t> zeros(1 << 20, 0);
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> chunk(1 << 16);
    std::uint64_t left = inflated_size;
    int flush = Z_NO_FLUSH;
    do {
        const std::uint64_t take = std::min<std::uint64_t>(left, zeros.size());
        left -= take;
        // The last block must carry Z_FINISH, which writes the stream's end and checksum. For 2.5
        // MiB the rounds take 1, 1 and 0.5 MiB, the third finishing; for 0 the single round takes
        // nothing and still gives a complete empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(take);
        // A completely filled chunk means deflate may hold more output, so it is called again with
        // the same flush until some room is left over.
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            deflate(&z, flush);
            out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

std::vector<std::uint8_t> zlib_compress(const std::vector<std::uint8_t>& bytes) {
    // compressBound is the worst case, so incompressible input fits too. compress2 reads size as
    // the capacity and overwrites it with the real length, which the resize below relies on.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> byte_list_packet(std::uint32_t tag, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> out = wire::encode(tag);
    wire::encode_into(out, payload);
    return out;
}

}  // namespace quillfen::test_server
