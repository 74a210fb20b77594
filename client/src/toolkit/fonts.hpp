// fonts: the 86 built-in typefaces: the faces "play" and "play-bold" at every even size
// from 6 to 90 over one list of 1,295 code points, keyed "<face>-<size>".
//
// Loading splits each typeface in two: rasterising the glyphs and packing the atlas is
// CPU work that runs on worker threads (one typeface per job, nothing shared but the
// read-only font file and code-point list); uploading the atlas is a graphics call and
// runs on the main thread as the jobs finish. The glyph bitmaps are released after
// packing: drawing and measuring read only the atlas texture, the atlas rectangles and
// the glyph metrics. The atlas keeps only coverage (one byte per pixel) and is packed
// without raylib's power-of-two slack. A typeface draws and measures exactly as raylib's
// LoadFontFromMemory makes it.
// Depends on: raylib (stb_truetype through LoadFontData, GenImageFontAtlas), toolkit/rl_backend.
#pragma once

#include <span>         // font file bytes, code points
#include <string>       // keys
#include <string_view>  // face names
#include <vector>       // the code-point list

#include <raylib.h>  // Font, GlyphInfo, Image

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr int kFontSizeMin = 6;
inline constexpr int kFontSizeMax = 90;
inline constexpr int kFontSizeStep = 2;

// One typeface rasterised on the CPU, ready for its atlas to be uploaded: the glyph
// metrics, each glyph's rectangle in the atlas and the atlas's coverage bytes (one per
// pixel). Owns the glyph table and rectangles (raylib's allocator) until upload_font
// hands them to the Font.
struct FontRaster {
    int size = 0;
    int glyph_count = 0;
    GlyphInfo* glyphs = nullptr;
    Rectangle* recs = nullptr;
    int atlas_width = 0;
    int atlas_height = 0;
    std::vector<unsigned char> atlas;

    FontRaster() = default;
    FontRaster(FontRaster&& other) noexcept;
    FontRaster& operator=(FontRaster&& other) noexcept;
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;
    ~FontRaster();
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The code points every typeface is loaded with: Basic Latin, Latin-1, Latin Extended-A/B,
// Greek and Coptic, Greek Extended, Cyrillic, General Punctuation (1,295 in that order).
const std::vector<int>& font_codepoints();

// The key of a face at a size: "play-24".
std::string font_key(std::string_view face, int size);

// Rasterises the glyphs of one typeface with raylib's LoadFontData and packs them into a
// tight atlas, tallest first, each glyph inside its own blank 4-pixel padding as raylib
// draws it (thread-safe: no graphics calls). The glyph bitmaps are released.
FontRaster rasterize_font(std::span<const unsigned char> ttf, int size, std::span<const int> codepoints);

// Uploads a raster's atlas (main thread) and returns the typeface; aborts on a typeface
// without glyphs or without a texture.
Font upload_font(FontRaster&& raster);

// Loads all 86 typefaces into the backend's fonts map and logs "Fonts loaded in {}ms".
void load_fonts(RlBackend& backend);

}  // namespace quillfen
