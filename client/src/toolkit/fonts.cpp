/*
 * Builds raylib fonts from TrueType bytes on several threads and puts them in backend.fonts. A job
 * in FontBuild's table is claimed under lock_ by marking it Running, by a worker or by the main
 * thread, is rasterised with the lock released, and leaves the table through take_job.
 * install_built_font then uploads the raster and releases the build once all jobs are taken.
 * RlBackend::font looks in the map first and falls back on the build, so a lookup can upload a
 * texture and belongs on the main thread.
 */
#include "toolkit/fonts.hpp"

#include <algorithm>  // job order
#include <chrono>     // the elapsed time
#include <climits>    // the largest byte count raylib takes
#include <utility>    // exchange, move

#include <fmt/format.h>  // keys

#include "lib/expect.hpp"
#include "lib/log.hpp"                    // records
#include "toolkit/alpha_texture.hpp"      // the atlas upload
#include "toolkit/builtin_resources.hpp"  // the font files
#include "toolkit/raylib_log.hpp"         // glyph warnings counted
#include "toolkit/rl_backend.hpp"         // the fonts map

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::renderer";

// raylib's padding around each glyph in a TrueType atlas (FONT_TTF_DEFAULT_CHARS_PADDING).
constexpr int kGlyphPadding = 4;

}  // namespace

const std::vector<int>& font_codepoints() {
    static const std::vector<int> codepoints = [] {
        // Both ends of a range are included, so {32, 126} gives 95 code points. The list keeps
        // this order and is not sorted: 1024 to 1279 comes after 7936 to 8191.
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

// Frees what this raster owns before taking over the other's pointers, and leaves the other with
// null pointers and zero counts, so its destructor has nothing to free. The move constructor
// relies on this too: its members start as null and 0, which both free calls accept.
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
    // Indices are sorted, not glyphs, so glyphs and recs stay in code-point order. The stable sort
    // keeps glyphs of equal height in that order too, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return raster.glyphs[a].image.height > raster.glyphs[b].image.height;
    });
    int width = 64;
    // An area of 20,000 pixels goes past 64 and 128 (128 * 128 = 16,384 is too small) and stops at
    // 256. The second test makes sure that the widest cell fits on a shelf.
    while (static_cast<long long>(width) * width < area || width < widest) {
        width *= 2;
    }

    // Comes from raylib's allocator because raylib frees the rectangles together with the Font,
    // and FontRaster's destructor uses MemFree.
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
        // With a width of 64, cells 30 wide go at 0 and 30, and the third opens a new shelf since
        // 60 + 30 > 64. The cells come tallest first, so the first one on a shelf sets its height.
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
    // Nothing to pack: the raster goes back without an atlas, and upload_font aborts on it.
    if (raster.glyphs == nullptr || raster.glyph_count == 0) {
        return raster;
    }
    pack_atlas(raster);
    // The pixels now live in the atlas. Each image is reset because UnloadFontData frees the
    // images again when the glyph table is released.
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
    // Hands the glyph table and the rectangles to the Font, whose holder must now release them;
    // the emptied raster frees neither.
    font.glyphCount = std::exchange(raster.glyph_count, 0);
    font.glyphs = std::exchange(raster.glyphs, nullptr);
    font.recs = std::exchange(raster.recs, nullptr);
    raster.atlas = {};
    return font;
}

namespace {

// Uploads one built typeface into backend.fonts; the last one of the build logs the
// set's time and releases the build.
const Font& install_built_font(RlBackend& backend, BuiltFont&& built) {
    Font font = upload_font(std::move(built.raster));
    log::trace(kTarget, "<< {}", built.key);
    const Font& installed = backend.fonts.insert_or_assign(std::move(built.key), font).first->second;
    // The build may be gone already: jobs count as taken before they are uploaded, so the first
    // install of the final batch can release it while the rest of that batch still waits.
    if (backend.font_build != nullptr && backend.font_build->all_taken()) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - backend.font_build->started());
        log::info(kTarget, "Fonts loaded in {}ms", elapsed.count());
        report_raylib_repeats();
        backend.font_build.reset();
    }
    return installed;
}

}  // namespace

FontBuild::FontBuild() : started_(std::chrono::steady_clock::now()), codepoints_(font_codepoints()) {
    // Each face gives (90 - 6) / 2 + 1 = 43 jobs. A job only views the face's bytes, so they must
    // outlive the build.
    for (const auto& face : builtin_faces()) {
        for (int size = kFontSizeMin; size <= kFontSizeMax; size += kFontSizeStep) {
            jobs_.push_back(Job{font_key(face.name, size), face.bytes, size});
        }
    }
    // Largest typefaces first: they take longest, so the workers finish close together.
    std::stable_sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return a.size > b.size; });
}

void FontBuild::start_workers() {
    if (workers_started_) {
        return;
    }
    workers_started_ = true;
    // hardware_concurrency may return 0, which counts as one thread here. One is left for the main
    // thread: 8 give 7 workers, and 1 gives none, so the typefaces are rasterised as they are
    // taken.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t worker_count = std::min<std::size_t>(hardware > 1 ? hardware - 1 : 0, jobs_.size());
    try {
        for (std::size_t i = 0; i < worker_count; ++i) {
            workers_.emplace_back([this](const std::stop_token& stop) { work(stop); });
        }
    } catch (const std::system_error& error) {
        log::warn(kTarget, "Building typefaces with {} worker threads: {}", workers_.size(), error.what());
    }
}

FontBuild::~FontBuild() {
    // All workers are asked to stop before clear joins them, so they finish their current
    // typefaces side by side and not one after another.
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    workers_.clear();
}

void FontBuild::work(const std::stop_token& stop) {
    std::unique_lock guard{lock_};
    while (!stop.stop_requested()) {
        // Passes over jobs that the main thread claimed through take. next_ moves forward only,
        // since no job returns to Pending.
        while (next_ < jobs_.size() && jobs_[next_].state != JobState::Pending) {
            ++next_;
        }
        if (next_ == jobs_.size()) {
            return;
        }
        // The reference stays valid while the lock is released, because jobs_ is not resized after
        // the constructor.
        Job& job = jobs_[next_];
        job.state = JobState::Running;
        // Copied because other workers move next_ on while this one rasterises.
        const std::size_t index = next_;
        guard.unlock();
        FontRaster raster = rasterize_font(job.ttf, job.size, codepoints_);
        guard.lock();
        job.raster = std::move(raster);
        job.state = JobState::Finished;
        finished_.push_back(index);
        finished_cv_.notify_all();
    }
}

BuiltFont FontBuild::take_job(std::size_t index) {
    Job& job = jobs_[index];
    job.state = JobState::Taken;
    ++taken_;
    // Finds nothing to erase when take rasterised the job itself, as such a job never enters
    // finished_.
    std::erase(finished_, index);
    return BuiltFont{job.key, std::move(job.raster)};
}

std::optional<BuiltFont> FontBuild::take(std::string_view key) {
    std::unique_lock guard{lock_};
    const auto found =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.key == key; });
    if (found == jobs_.end()) {
        return std::nullopt;
    }
    Job& job = *found;
    const auto index = static_cast<std::size_t>(found - jobs_.begin());
    switch (job.state) {
        case JobState::Pending: {
            // Marked Running so that no worker picks the job up while the lock is released for the
            // rasterising.
            job.state = JobState::Running;
            guard.unlock();
            FontRaster raster = rasterize_font(job.ttf, job.size, codepoints_);
            guard.lock();
            job.raster = std::move(raster);
            return take_job(index);
        }
        case JobState::Running:
            finished_cv_.wait(guard, [&] { return job.state == JobState::Finished; });
            return take_job(index);
        case JobState::Finished:
            return take_job(index);
        case JobState::Taken:
            break;
    }
    return std::nullopt;
}

std::vector<BuiltFont> FontBuild::take_finished(std::size_t budget) {
    std::lock_guard guard{lock_};
    std::vector<BuiltFont> taken;
    std::size_t bytes = 0;
    // The budget is tested before each take, so the last atlas may overshoot it: with a budget of
    // 100,000, two atlases of 60,000 are both taken.
    while (!finished_.empty() && (taken.empty() || bytes < budget)) {
        taken.push_back(take_job(finished_.front()));
        bytes += taken.back().raster.atlas.size();
    }
    return taken;
}

std::optional<BuiltFont> FontBuild::take_any() {
    std::string key;
    {
        std::lock_guard guard{lock_};
        if (!finished_.empty()) {
            return take_job(finished_.front());
        }
        const auto left = std::find_if(jobs_.begin(), jobs_.end(),
                                       [](const Job& job) { return job.state != JobState::Taken; });
        if (left == jobs_.end()) {
            return std::nullopt;
        }
        // The key is copied and the lock released at the end of this block, because take locks the
        // same non-recursive mutex.
        key = left->key;
    }
    return take(key);
}

bool FontBuild::all_taken() const {
    std::lock_guard guard{lock_};
    return taken_ == jobs_.size();
}

void upload_built_fonts(RlBackend& backend, std::size_t budget) {
    if (backend.font_build == nullptr) {
        return;
    }
    // The returned list owns the rasters, so the loop can go on after an install has released the
    // build.
    for (BuiltFont& built : backend.font_build->take_finished(budget)) {
        install_built_font(backend, std::move(built));
    }
}

void finish_font_build(RlBackend& backend) {
    if (backend.font_build == nullptr) {
        return;
    }
    backend.font_build->start_workers();
    // One at a time, so no more rasters wait in memory than the workers have finished.
    while (backend.font_build != nullptr) {
        std::optional<BuiltFont> built = backend.font_build->take_any();
        if (!built) {
            break;
        }
        install_built_font(backend, std::move(*built));
    }
}

void load_fonts(RlBackend& backend) {
    backend.font_build = std::make_shared<FontBuild>();
    finish_font_build(backend);
}

const Font* RlBackend::font(std::string_view key) const {
    const auto found = fonts.find(key);
    if (found != fonts.end()) {
        return &found->second;
    }
    if (font_build == nullptr) {
        return nullptr;
    }
    std::optional<BuiltFont> built = font_build->take(key);
    if (!built) {
        return nullptr;
    }
    // The backend is one per process and its typefaces are its own cache: filling it
    // from a drawing call is not a change that callers see.
    return &install_built_font(const_cast<RlBackend&>(*this), std::move(*built));
}

}  // namespace quillfen
