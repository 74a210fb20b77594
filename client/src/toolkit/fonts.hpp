// fonts: the 86 built-in typefaces: the faces "play" and "play-bold" at every even size
// from 6 to 90 over one list of 1,295 code points, keyed "<face>-<size>".
//
// Loading splits each typeface in two: rasterising the glyphs and packing the atlas is
// CPU work that runs on worker threads (one typeface per job, nothing shared but the
// read-only font file and code-point list); uploading the atlas is a graphics call and
// runs on the main thread as the jobs finish. Start-up does not wait for the set: the
// workers start once the first frame is drawn, each frame after it uploads what they
// have finished, and a typeface drawn or measured before it is uploaded is taken out of
// the build at once (waited for while a worker has it, rasterised on the spot while none
// has begun it), so no draw goes without its typeface. The glyph bitmaps are released after
// packing: drawing and measuring read only the atlas texture, the atlas rectangles and
// the glyph metrics. The atlas keeps only coverage (one byte per pixel) and is packed
// without raylib's power-of-two slack. A typeface draws and measures exactly as raylib's
// LoadFontFromMemory makes it.
#pragma once

#include <chrono>              // when the build started
#include <condition_variable>  // finished jobs
#include <cstddef>             // byte budgets
#include <memory>              // the build's handle
#include <mutex>               // the job table
#include <optional>            // a raster taken on demand
#include <span>                // font file bytes, code points
#include <string>              // keys
#include <string_view>         // face names
#include <thread>              // workers
#include <vector>              // the code-point list, jobs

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

// A typeface's raster with its key, as the build hands it to the main thread.
struct BuiltFont {
    std::string key;
    FontRaster raster;
};

// The 86 typefaces being built in the background: worker threads rasterise them, largest
// first, and the main thread takes what is finished (every frame) or what a draw needs
// now. Nothing here calls the graphics library. Destroying it stops the workers between
// two typefaces and joins them.
class FontBuild {
  public:
    // The set to build, nothing begun yet; the font set's time starts here.
    FontBuild();
    ~FontBuild();
    FontBuild(const FontBuild&) = delete;
    FontBuild& operator=(const FontBuild&) = delete;

    // Starts the workers, once (hardware threads less one; none when no thread can be
    // started: then every typeface is rasterised when it is taken).
    void start_workers();
    // The raster of key: finished, waited for while a worker has it, or rasterised by the
    // caller while none has begun it; nullopt for a key outside the set or taken before.
    std::optional<BuiltFont> take(std::string_view key);
    // Finished rasters not yet taken, in the order they finished, until their atlases
    // reach budget bytes (at least one when any is finished).
    std::vector<BuiltFont> take_finished(std::size_t budget);
    // A raster not yet taken: a finished one, else the first left in job order (waited
    // for, or rasterised by the caller); nullopt when every one is taken.
    std::optional<BuiltFont> take_any();
    // True when every typeface has been taken.
    bool all_taken() const;
    // When the build started: the font set's time runs from here.
    std::chrono::steady_clock::time_point started() const { return started_; }

  private:
    enum class JobState { Pending, Running, Finished, Taken };
    struct Job {
        std::string key;
        std::span<const unsigned char> ttf;
        int size = 0;
        JobState state = JobState::Pending;
        FontRaster raster;
    };

    // Worker body: rasterises pending jobs in order until none is left or stop is asked.
    void work(const std::stop_token& stop);
    // Takes a finished job's raster (lock held).
    BuiltFont take_job(std::size_t index);

    std::chrono::steady_clock::time_point started_;
    // The build's own copy of font_codepoints(): it lives until the workers are joined,
    // whatever the order in which the process releases its statics.
    const std::vector<int> codepoints_;
    mutable std::mutex lock_;
    std::condition_variable finished_cv_;
    // Jobs in the order the workers take them: largest typefaces first.
    std::vector<Job> jobs_;
    std::size_t next_ = 0;
    std::vector<std::size_t> finished_;
    std::size_t taken_ = 0;
    bool workers_started_ = false;
    // Last, so the workers are joined before what they use goes.
    std::vector<std::jthread> workers_;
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

// Main thread: uploads the typefaces backend.font_build has finished, up to budget bytes
// of atlas; the last one of the build logs "Fonts loaded in {}ms" (since the build
// started) and releases the build.
void upload_built_fonts(RlBackend& backend, std::size_t budget);

// Main thread: waits for the rest of the build (starting its workers) and uploads it.
void finish_font_build(RlBackend& backend);

// Loads all 86 typefaces into the backend's fonts map before it returns and logs
// "Fonts loaded in {}ms".
void load_fonts(RlBackend& backend);

}  // namespace quillfen
