/*
 * Turns an image into a PNG file held in memory. encode_png lays the pixels out as filtered rows,
 * compresses them as one stream and hands the result to put_chunk, which adds the length and
 * checksum around each part. An empty list is the only sign of failure, so callers have to check
 * for it.
 */
#include "png_writer.hpp"

#include <zlib.h>  // compress2, crc32

#include <string_view>  // chunk types

namespace quillfen::test_server {

namespace {

void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Most significant byte first, as PNG requires: 258 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends length, type, data and the CRC-32 of type and data.
void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    put_be32(out, static_cast<std::uint32_t>(data.size()));
    // Marks where the checksum begins: it covers type and data but not the length just written.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    put_be32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

Image Image::filled(std::uint32_t width, std::uint32_t height, Rgba colour) {
    return Image{width, height, std::vector<Rgba>(std::size_t{width} * height, colour)};
}

std::vector<std::uint8_t> encode_png(const Image& image) {
    // Widening to size_t before multiplying matters where size_t has 64 bits: in 32 bits, 65536 x
    // 65536 would wrap to 0 and match an empty pixel list.
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != std::size_t{image.width} * image.height)
        return {};

    // Raw scanlines: a filter byte (0, none) and the row's RGBA bytes.
    std::vector<std::uint8_t> raw;
    // One filter byte plus four bytes per pixel in a row: a 2 x 2 image takes 2 * (1 + 8) = 18
    // bytes.
    raw.reserve(std::size_t{image.height} * (1 + std::size_t{image.width} * 4));
    for (std::uint32_t y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const Rgba& p = image.pixels[std::size_t{y} * image.width + x];
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    // Cuts the worst-case buffer to the bytes really written, since put_chunk takes the chunk
    // length from the vector's size.
    packed.resize(packed_size);

    std::vector<std::uint8_t> header;
    put_be32(header, image.width);
    put_be32(header, image.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // depth 8, RGBA, deflate, filter 0, no interlace

    std::vector<std::uint8_t> out(std::begin(kPngSignature), std::end(kPngSignature));
    // PNG requires IHDR first and IEND last. IEND has no data but still takes 12 bytes: length,
    // type and checksum.
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace quillfen::test_server
