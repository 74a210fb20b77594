#include "toolkit/fonts.hpp"

#include <algorithm>           // job order
#include <atomic>              // the next job
#include <chrono>              // the elapsed time
#include <climits>             // the largest byte count raylib takes
#include <condition_variable>  // finished jobs
#include <deque>               // the upload queue
#include <mutex>               // the upload queue
#include <thread>              // workers
#include <utility>             // exchange, move

#include <fmt/format.h>  // keys

#include "lib/expect.hpp"
#include "lib/log.hpp"                    // records
#include "toolkit/alpha_texture.hpp"      // the atlas upload
#include "toolkit/builtin_resources.hpp"  // the font files
#include "toolkit/rl_backend.hpp"         // the fonts map

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::renderer";

// raylib's padding around each glyph in a TrueType atlas (FONT_TTF_DEFAULT_CHARS_PADDING).
constexpr int kGlyphPadding = 4;

struct Job {
    std::string key;
    std::span<const unsigned char> ttf;
    int size = 0;
};

struct Finished {
    std::size_t job = 0;
    FontRaster raster;
};

// Finished rasters waiting for the main thread.
struct UploadQueue {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<Finished> done;
};

std::vector<Job> font_jobs() {
    std::vector<Job> jobs;
    for (const auto& face : builtin_faces()) {
        for (int size = kFontSizeMin; size <= kFontSizeMax; size += kFontSizeStep) {
            jobs.push_back(Job{font_key(face.name, size), face.bytes, size});
        }
    }
    return jobs;
}

}  // namespace

const std::vector<int>& font_codepoints() {
    static const std::vector<int> codepoints = [] {
        constexpr std::pair<int, int> kRanges[] = {
            {32, 126}, {160, 255}, {256, 591}, {880, 1023}, {7936, 8191}, {1024, 1279}, {8192, 8303},
        };
        std::vector<int> list;
        for (const auto& [first, last] : kRanges) {
            for (int cp = first; cp <= last; ++cp) {
                list.push_back(cp);
            }
        }
        return list;
    }();
    return codepoints;
}

std::string font_key(std::string_view face, int size) {
    return fmt::format("{}-{}", face, size);
}

FontRaster::FontRaster(FontRaster&& other) noexcept {
    *this = std::move(other);
}

FontRaster& FontRaster::operator=(FontRaster&& other) noexcept {
    if (this != &other) {
        UnloadFontData(glyphs, glyph_count);
        MemFree(recs);
        size = other.size;
        glyph_count = std::exchange(other.glyph_count, 0);
        glyphs = std::exchange(other.glyphs, nullptr);
        recs = std::exchange(other.recs, nullptr);
        atlas_width = std::exchange(other.atlas_width, 0);
        atlas_height = std::exchange(other.atlas_height, 0);
        atlas = std::move(other.atlas);
    }
    return *this;
}

FontRaster::~FontRaster() {
    UnloadFontData(glyphs, glyph_count);
    MemFree(recs);
}

namespace {

// Shelf packing of the padded glyph cells, tallest first, into the narrowest power-of-two
// width whose square holds their area; the height is what the shelves use. Every glyph
// keeps kGlyphPadding blank pixels on each side, so raylib's padded source rectangle
// (the glyph's rectangle grown by the padding) holds the glyph and blanks only.
void pack_atlas(FontRaster& raster) {
    const int count = raster.glyph_count;
    std::vector<int> order(static_cast<std::size_t>(count));
    long long area = 0;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        const Image& image = raster.glyphs[i].image;
        const int w = image.width + 2 * kGlyphPadding;
        area += static_cast<long long>(w) * (image.height + 2 * kGlyphPadding);
        widest = std::max(widest, w);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return raster.glyphs[a].image.height > raster.glyphs[b].image.height;
    });
    int width = 64;
    while (static_cast<long long>(width) * width < area || width < widest) {
        width *= 2;
    }

    raster.recs = static_cast<Rectangle*>(MemAlloc(static_cast<unsigned>(count) * sizeof(Rectangle)));
    QUILLFEN_EXPECT(raster.recs != nullptr, "out of memory for the glyph rectangles of size {}", raster.size);
    struct Place {
        int x;
        int y;
    };
    std::vector<Place> places(static_cast<std::size_t>(count));
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (const int i : order) {
        const Image& image = raster.glyphs[i].image;
        const int w = image.width + 2 * kGlyphPadding;
        const int h = image.height + 2 * kGlyphPadding;
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        places[static_cast<std::size_t>(i)] = Place{x + kGlyphPadding, y + kGlyphPadding};
        x += w;
        shelf = std::max(shelf, h);
    }
    raster.atlas_width = width;
    raster.atlas_height = y + shelf;
    raster.atlas.assign(
        static_cast<std::size_t>(raster.atlas_width) * static_cast<std::size_t>(raster.atlas_height), 0);

    for (int i = 0; i < count; ++i) {
        const Image& image = raster.glyphs[i].image;
        const Place at = places[static_cast<std::size_t>(i)];
        raster.recs[i] = Rectangle{static_cast<float>(at.x), static_cast<float>(at.y),
                                   static_cast<float>(image.width), static_cast<float>(image.height)};
        const auto* source = static_cast<const unsigned char*>(image.data);
        if (source == nullptr) {
            continue;
        }
        for (int row = 0; row < image.height; ++row) {
            const std::size_t target =
                static_cast<std::size_t>(at.y + row) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(at.x);
            std::copy_n(source + static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width),
                        static_cast<std::size_t>(image.width),
                        raster.atlas.begin() + static_cast<std::ptrdiff_t>(target));
        }
    }
}

}  // namespace

FontRaster rasterize_font(std::span<const unsigned char> ttf, int size, std::span<const int> codepoints) {
    QUILLFEN_EXPECT(ttf.size() <= static_cast<std::size_t>(INT_MAX) &&
                        codepoints.size() <= static_cast<std::size_t>(INT_MAX),
                    "font data too large");
    FontRaster raster;
    raster.size = size;
    raster.glyphs = LoadFontData(ttf.data(), static_cast<int>(ttf.size()), size, codepoints.data(),
                                 static_cast<int>(codepoints.size()), FONT_DEFAULT, &raster.glyph_count);
    if (raster.glyphs == nullptr || raster.glyph_count == 0) {
        return raster;
    }
    pack_atlas(raster);
    for (int i = 0; i < raster.glyph_count; ++i) {
        UnloadImage(raster.glyphs[i].image);
        raster.glyphs[i].image = Image{};
    }
    return raster;
}

Font upload_font(FontRaster&& raster) {
    Font font{};
    font.baseSize = raster.size;
    font.glyphPadding = kGlyphPadding;
    if (!raster.atlas.empty()) {
        font.texture = load_alpha_texture(raster.atlas.data(), raster.atlas_width, raster.atlas_height);
    }
    QUILLFEN_EXPECT(raster.glyph_count > 0 && font.texture.id != 0,
                    "assertion failed: typeface of size {} loaded ({} glyphs, texture {})", raster.size,
                    raster.glyph_count, font.texture.id);
    font.glyphCount = std::exchange(raster.glyph_count, 0);
    font.glyphs = std::exchange(raster.glyphs, nullptr);
    font.recs = std::exchange(raster.recs, nullptr);
    raster.atlas = {};
    return font;
}

void load_fonts(RlBackend& backend) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<int>& codepoints = font_codepoints();
    const std::vector<Job> jobs = font_jobs();

    // Largest typefaces first: they take longest, so the workers finish close together.
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return jobs[a].size > jobs[b].size; });

    std::atomic<std::size_t> next{0};
    UploadQueue queue;
    // Takes the next job and rasterises it; false when none is left.
    const auto work_one = [&]() {
        const std::size_t n = next.fetch_add(1);
        if (n >= order.size()) {
            return false;
        }
        const Job& job = jobs[order[n]];
        FontRaster raster = rasterize_font(job.ttf, job.size, codepoints);
        {
            std::lock_guard guard{queue.lock};
            queue.done.push_back(Finished{order[n], std::move(raster)});
        }
        queue.ready.notify_one();
        return true;
    };

    // The main thread uploads and rasterises too when it has nothing to upload, so the
    // load also completes when no worker thread can be started.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t worker_count = std::min<std::size_t>(hardware > 1 ? hardware - 1 : 0, jobs.size());
    std::vector<std::jthread> workers;
    try {
        for (std::size_t i = 0; i < worker_count; ++i) {
            workers.emplace_back([&] {
                while (work_one()) {
                }
            });
        }
    } catch (const std::system_error& error) {
        log::warn(kTarget, "Loading typefaces with {} worker threads: {}", workers.size(), error.what());
    }

    for (std::size_t uploaded = 0; uploaded < jobs.size();) {
        std::unique_lock guard{queue.lock};
        if (queue.done.empty()) {
            guard.unlock();
            if (work_one()) {
                continue;
            }
            guard.lock();
            queue.ready.wait(guard, [&] { return !queue.done.empty(); });
        }
        Finished finished = std::move(queue.done.front());
        queue.done.pop_front();
        guard.unlock();

        const Job& job = jobs[finished.job];
        Font font = upload_font(std::move(finished.raster));
        log::trace(kTarget, "<< {}", job.key);
        backend.fonts.insert_or_assign(job.key, font);
        ++uploaded;
    }
    workers.clear();

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    log::info(kTarget, "Fonts loaded in {}ms", elapsed.count());
}

}  // namespace quillfen
