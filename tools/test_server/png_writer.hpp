// png_writer: encodes small RGBA images as PNG files, for the synthesised assets bundle.
//
// Truecolour with alpha, 8 bits per channel, no interlacing, every row with filter 0;
// the image data is one zlib stream in one IDAT chunk. Chunk checksums are zlib's CRC-32.
#pragma once

#include <cstdint>  // pixels and bytes
#include <vector>   // images and files

namespace quillfen::test_server {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One pixel, non-premultiplied.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// An image in rows from the top, left to right.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<Rgba> pixels;  // width * height

    // An image of the size filled with one colour.
    static Image filled(std::uint32_t width, std::uint32_t height, Rgba colour);
    // The pixel at (x, y); the caller keeps inside the image.
    Rgba& at(std::uint32_t x, std::uint32_t y) { return pixels[std::size_t{y} * width + x]; }
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The eight bytes every PNG file starts with.
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The PNG file of the image (signature, IHDR, IDAT, IEND). An empty or inconsistent image
// (no pixels, or a pixel count other than width * height) gives an empty list.
std::vector<std::uint8_t> encode_png(const Image& image);

}  // namespace quillfen::test_server
