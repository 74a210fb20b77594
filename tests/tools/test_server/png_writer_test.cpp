/*
 * Checks encode_png by taking its output apart again with zlib and hand-written bytes. chunks_of
 * splits the file and verifies every CRC, be32 reads its numbers, and inflate_all unpacks the IDAT
 * data into raw scanlines. One small image is compared byte for byte, images that cannot be
 * encoded must give empty output, and the textures of a generated bundle are checked for structure
 * and size.
 */
#include "png_writer.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "bundle.hpp"

namespace quillfen::test_server {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG numbers are big-endian: 0, 0, 0, 13 reads as 13. The caller must make sure that four bytes
// exist at this offset.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

struct Chunk {
    std::string type;
    Bytes data;
};

// Walks the chunks after the signature, checking each CRC-32 over type and data.
std::vector<Chunk> chunks_of(const Bytes& png) {
    std::vector<Chunk> out;
    std::size_t at = 8;
    // Twelve bytes are the smallest chunk: length, type and CRC around no data.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = be32(png, at);
        EXPECT_LE(at + 12 + length, png.size());
        const uLong crc = crc32(0L, png.data() + at + 4, 4 + length);
        EXPECT_EQ(be32(png, at + 8 + length), static_cast<std::uint32_t>(crc));
        out.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                       Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
        at += 12 + length;
    }
    // Stray bytes after the last chunk leave the offset short of the end and fail here.
    EXPECT_EQ(at, png.size());
    return out;
}

Bytes inflate_all(const Bytes& z, std::size_t expected) {
    // The 16 spare bytes let slightly too long output come back at its real size, where the
    // caller's comparison catches it.
    Bytes out(expected + 16);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, z.data(), z.size()), Z_OK);
    out.resize(size);
    return out;
}

TEST(PngWriter, WritesSignatureHeaderAndScanlinesThatInflateBack) {
    Image image = Image::filled(3, 2, Rgba{10, 20, 30, 255});
    image.at(2, 1) = Rgba{200, 100, 50, 128};
    const Bytes png = encode_png(image);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(0, std::memcmp(png.data(), kPngSignature, 8));
    // The first chunk is IHDR, written out by hand: 3 x 2, depth 8, RGBA, no interlace.
    const Bytes ihdr_bytes = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
    EXPECT_EQ(Bytes(png.begin() + 8, png.begin() + 8 + ihdr_bytes.size()), ihdr_bytes);

    const auto chunks = chunks_of(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    // Each row is a filter byte and three four-byte pixels, 13 bytes, so two rows make 26.
    const Bytes raw = inflate_all(chunks[1].data, 2 * (1 + 3 * 4));
    const Bytes expected = {0, 10, 20, 30, 255, 10, 20, 30, 255, 10,  20,  30, 255,
                            0, 10, 20, 30, 255, 10, 20, 30, 255, 200, 100, 50, 128};
    EXPECT_EQ(raw, expected);
}

TEST(PngWriter, RefusesImagesWithoutPixelsOrWithTheWrongCount) {
    EXPECT_TRUE(encode_png(Image{}).empty());
    EXPECT_TRUE(encode_png(Image{0, 5, {}}).empty());
    // A 2 x 2 image needs four pixels and has three.
    EXPECT_TRUE(encode_png(Image{2, 2, std::vector<Rgba>(3)}).empty());
}

TEST(PngWriter, EveryBundleTextureIsAWellFormedPng) {
    const AssetsFile bundle = synthesize_bundle(default_catalogue());
    ASSERT_FALSE(bundle.textures.empty());
    for (const auto& [key, png] : bundle.textures) {
        SCOPED_TRACE(key);
        // An IHDR chunk takes 25 bytes: 12 of framing and 13 of data.
        ASSERT_GE(png.size(), 8u + 25u);
        EXPECT_EQ(0, std::memcmp(png.data(), kPngSignature, 8));
        const auto chunks = chunks_of(png);
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        const std::uint32_t w = be32(chunks[0].data, 0), h = be32(chunks[0].data, 4);
        EXPECT_GT(w, 0u);
        EXPECT_GT(h, 0u);
        EXPECT_EQ(inflate_all(chunks[1].data, h * (1 + w * 4)).size(), h * (1 + w * 4));
    }
}

}  // namespace
}  // namespace quillfen::test_server
