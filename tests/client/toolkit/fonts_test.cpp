/*
 * Checks the typefaces from their codepoint list and glyph atlas up to the pixels they draw. A
 * backend gets its fonts either all at once from load_fonts or from a FontBuild, whose typefaces
 * are uploaded when a draw or a measurement first needs them or bit by bit in advance_loading. The
 * fixture's fully loaded backend and raylib's own loader serve as references. Tests that fill a
 * scratch backend unload its fonts themselves, while the window is still open.
 */
#include "toolkit/fonts.hpp"

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "toolkit/builtin_resources.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::WindowTest;

// The sizes are compared first because std::equal with three iterators would read past the end of
// a shorter b.
bool same_pixels(const test::Pixels& a, const test::Pixels& b) {
    return a.data.size() == b.data.size() &&
           std::equal(a.data.begin(), a.data.end(), b.data.begin(),
                      [](Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; });
}

// Clears the map after unloading, so that no entry is left naming a freed texture.
void unload_fonts(RlBackend& backend) {
    for (auto& [key, font] : backend.fonts) {
        UnloadFont(font);
    }
    backend.fonts.clear();
}

// A backend whose typefaces are still to be built, as start-up leaves them.
RlBackend backend_with_font_build(bool workers) {
    RlBackend scratch{Point{test::kWidth, test::kHeight}};
    scratch.font_build = std::make_shared<FontBuild>();
    if (workers) {
        scratch.font_build->start_workers();
    }
    return scratch;
}

// The places add up as 95 for 32 to 126, 96 from 160, 336 of Latin Extended, 144 of Greek and 256
// of Greek Extended, which puts Cyrillic at index 927. The last two ranges share the remaining
// 368. The list is not sorted, as 7936 comes before 1024, so code that searches it can't assume
// ascending order.
TEST(FontCodepoints, AreTheSevenRangesInOrder) {
    const auto& codepoints = font_codepoints();
    ASSERT_EQ(codepoints.size(), 1295u);
    EXPECT_EQ(codepoints.front(), 32);
    EXPECT_EQ(codepoints[94], 126);
    EXPECT_EQ(codepoints[95], 160);
    EXPECT_EQ(codepoints[95 + 96 + 336], 880);               // Greek after Latin Extended-B
    EXPECT_EQ(codepoints[95 + 96 + 336 + 144], 7936);        // then Greek Extended
    EXPECT_EQ(codepoints[95 + 96 + 336 + 144 + 256], 1024);  // then Cyrillic
    EXPECT_EQ(codepoints.back(), 8303);
    // A set drops duplicates, so equal sizes mean that no codepoint is listed twice.
    EXPECT_EQ(std::set<int>(codepoints.begin(), codepoints.end()).size(), codepoints.size());
}

TEST_F(WindowTest, FontsMapHoldsExactlyTheEightySixKeys) {
    std::set<std::string> want;
    for (const char* face : {"play", "play-bold"}) {
        // Even sizes from 6 to 90 make (90 - 6) / 2 + 1 = 43 per face, 86 for both.
        for (int size = 6; size <= 90; size += 2) {
            want.insert(font_key(face, size));
        }
    }
    ASSERT_EQ(want.size(), 86u);
    std::set<std::string> got;
    for (const auto& [key, font] : backend().fonts) {
        got.insert(key);
        EXPECT_GT(font.glyphCount, 0) << key;
        EXPECT_NE(font.texture.id, 0u) << key;
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(backend().fonts.at("play-24").baseSize, 24);
    EXPECT_EQ(backend().fonts.at("play-bold-90").baseSize, 90);
    EXPECT_FALSE(backend().fonts.contains("play-25"));
    EXPECT_FALSE(backend().fonts.contains("play-92"));
    EXPECT_FALSE(backend().fonts.contains("play-4"));
}

TEST_F(WindowTest, LoadingLogsItsTime) {
    RlBackend scratch{Point{800, 600}};
    load_fonts(scratch);
    EXPECT_EQ(scratch.fonts.size(), 86u);
    const std::string log = log_text();
    EXPECT_NE(log.find("INFO  client::renderer] Fonts loaded in "), std::string::npos) << log;
    EXPECT_NE(log.find("ms\n"), std::string::npos);
    EXPECT_NE(log.find("<< play-bold-90"), std::string::npos);
    for (auto& [key, font] : scratch.fonts) {
        UnloadFont(font);
    }
}

// The typefaces must draw and measure exactly like raylib's own loader makes them.
TEST_F(WindowTest, TypefacesDrawAndMeasureLikeRaylibsLoader) {
    struct Case {
        const char* key;
        std::size_t face;
        int size;
    };
    const Case cases[] = {{"play-6", 0, 6}, {"play-24", 0, 24}, {"play-bold-34", 1, 34}, {"play-90", 0, 90}};
    // The texts cover ASCII, then Cyrillic, Greek and accented Latin, then Chinese characters that
    // lie outside the font's ranges and so take the path for a missing glyph.
    const char* texts[] = {"Quillfen 0123 ,.;!?", "Привет, мир ΑΒΓ αβγ ÆØÅ ĀĒĪ", "abc 中文 \xe2\x80\xa6"};
    const auto& codepoints = font_codepoints();
    for (const auto& c : cases) {
        const auto& ttf = builtin_faces()[c.face].bytes;
        // The reference gets the same bytes, size and codepoints, so a difference can only come
        // from how the font was built.
        const Font reference = LoadFontFromMemory(".ttf", ttf.data(), static_cast<int>(ttf.size()), c.size,
                                                  codepoints.data(), static_cast<int>(codepoints.size()));
        const Font& ours = backend().fonts.at(c.key);
        // These checks are fatal because the loop indexes both fonts with one count. Only the
        // width and height of each rectangle are compared: its place in the atlas may differ as
        // long as the drawing doesn't.
        ASSERT_EQ(ours.glyphCount, reference.glyphCount) << c.key;
        for (int i = 0; i < ours.glyphCount; ++i) {
            ASSERT_EQ(ours.glyphs[i].value, reference.glyphs[i].value) << c.key;
            ASSERT_EQ(ours.glyphs[i].advanceX, reference.glyphs[i].advanceX) << c.key;
            ASSERT_EQ(ours.glyphs[i].offsetX, reference.glyphs[i].offsetX) << c.key;
            ASSERT_EQ(ours.glyphs[i].offsetY, reference.glyphs[i].offsetY) << c.key;
            ASSERT_EQ(ours.recs[i].width, reference.recs[i].width) << c.key;
            ASSERT_EQ(ours.recs[i].height, reference.recs[i].height) << c.key;
        }
        for (const char* text : texts) {
            const float size = static_cast<float>(c.size);
            const Vector2 a = MeasureTextEx(ours, text, size, 1.0f);
            const Vector2 b = MeasureTextEx(reference, text, size, 1.0f);
            EXPECT_EQ(a.x, b.x) << c.key << " " << text;
            EXPECT_EQ(a.y, b.y) << c.key << " " << text;
            // The second position is fractional, so glyph edges fall between pixels and the
            // texture filtering has to agree as well.
            for (const Vector2 at : {Vector2{3, 5}, Vector2{10.37f, 20.61f}}) {
                const auto mine = draw([&] {
                    DrawTextEx(ours, text, at, size, 1.0f, Color{250, 200, 90, 255});
                });
                const auto theirs = draw([&] {
                    DrawTextEx(reference, text, at, size, 1.0f, Color{250, 200, 90, 255});
                });
                // Without this, two blank frames would count as equal drawings.
                EXPECT_GT(mine.ink(), 0) << c.key;
                EXPECT_TRUE(mine.data.size() == theirs.data.size() &&
                            std::equal(mine.data.begin(), mine.data.end(), theirs.data.begin(),
                                       [](Color p, Color q) {
                                           return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
                                       }))
                    << c.key << " draws \"" << text << "\" differently at " << at.x << "," << at.y;
            }
        }
        UnloadFont(reference);
    }
}

// Whatever state a typeface is in when a draw first needs it (not begun, on a worker,
// finished), the draw waits for it and draws it exactly as the loaded set does.
TEST_F(WindowTest, ATypefaceStillBeingBuiltIsUploadedWhenFirstNeeded) {
    // The second round races the draws against workers; in the first the test starts none, and the
    // draws must still get their typefaces.
    for (const bool workers : {false, true}) {
        RlBackend scratch = backend_with_font_build(workers);
        for (const char* key : {"play-90", "play-bold-34", "play-6"}) {
            const auto ours =
                draw([&] { scratch.render_text(key, "Quillfen Привет", palette::kWhite, 4.0f, 6.0f); });
            const auto loaded =
                draw([&] { backend().render_text(key, "Quillfen Привет", palette::kWhite, 4.0f, 6.0f); });
            EXPECT_GT(ours.ink(), 0) << key;
            EXPECT_TRUE(same_pixels(ours, loaded)) << key << (workers ? " with workers" : " alone");
            ASSERT_TRUE(scratch.fonts.contains(key));
        }
        // Measuring takes one too; keys outside the set wait for nothing and add nothing.
        EXPECT_EQ(scratch.get_text_size("Quillfen", "play-40").x,
                  backend().get_text_size("Quillfen", "play-40").x);
        EXPECT_EQ(scratch.font("play-25"), nullptr);
        EXPECT_EQ(scratch.font("play-92"), nullptr);
        EXPECT_FALSE(scratch.fonts.contains("play-25"));
        // Only four of the 86 typefaces have been taken by now, so the backend must still hold the
        // build for the others.
        EXPECT_NE(scratch.font_build, nullptr);
        scratch.font_build.reset();
        unload_fonts(scratch);
    }
}

// Start-up's first frame uploads nothing; the frames after it upload the whole set, a
// bounded amount each, and the last upload logs the set's time once.
TEST_F(WindowTest, TheFramesAfterTheFirstUploadTheSetAndLogItsTimeOnce) {
    RlBackend scratch = backend_with_font_build(false);
    const auto next_frame = [&] {
        scratch.gui_begin_frame();
        scratch.advance_loading();
    };
    // One frame is an upload step after gui_begin_frame, in the same order every time. The first
    // must leave the map empty.
    next_frame();
    EXPECT_TRUE(scratch.fonts.empty());
    int frames = 1;
    // The deadline turns a build that never completes into a failed assertion below instead of an
    // endless loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (scratch.font_build != nullptr && std::chrono::steady_clock::now() < until) {
        next_frame();
        ++frames;
        std::this_thread::yield();
    }
    ASSERT_EQ(scratch.font_build, nullptr);
    EXPECT_GT(frames, 2) << "the set is spread over frames";
    ASSERT_EQ(scratch.fonts.size(), 86u);
    // The fonts that arrived over many frames must match the set loaded at once, in glyph count
    // and in atlas size.
    for (const auto& [key, font] : scratch.fonts) {
        EXPECT_EQ(font.glyphCount, backend().fonts.at(key).glyphCount) << key;
        EXPECT_EQ(font.texture.width, backend().fonts.at(key).texture.width) << key;
        EXPECT_EQ(font.texture.height, backend().fonts.at(key).texture.height) << key;
    }
    const std::string log = log_text();
    const std::string record = "INFO  client::renderer] Fonts loaded in ";
    const auto first = log.find(record);
    ASSERT_NE(first, std::string::npos) << log;
    // Searching again from one place after the first hit finds a second record if there is one.
    EXPECT_EQ(log.find(record, first + 1), std::string::npos) << log;
    unload_fonts(scratch);
}

TEST(FontRaster, KeepsEachGlyphInsideItsBlankPadding) {
    const auto& ttf = builtin_faces()[0].bytes;
    const FontRaster raster = rasterize_font(ttf, 40, font_codepoints());
    // The count may be below the 1295 codepoints asked for, so the test sets only a lower bound.
    ASSERT_GT(raster.glyph_count, 600);
    ASSERT_EQ(raster.atlas.size(), static_cast<std::size_t>(raster.atlas_width) * raster.atlas_height);
    // Mark the padded rectangles; none may overlap or leave the atlas.
    std::vector<int> owner(raster.atlas.size(), -1);
    for (int i = 0; i < raster.glyph_count; ++i) {
        const Rectangle r = raster.recs[i];
        EXPECT_EQ(raster.glyphs[i].image.data, nullptr) << "glyph bitmaps are released";
        // The rectangles leave out the padding, so each is widened by 4 pixels on every side. As
        // the widened ones may not overlap, two neighbouring glyphs are at least 8 pixels apart.
        const int x0 = static_cast<int>(r.x) - 4;
        const int y0 = static_cast<int>(r.y) - 4;
        const int x1 = static_cast<int>(r.x + r.width) + 4;
        const int y1 = static_cast<int>(r.y + r.height) + 4;
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= raster.atlas_width && y1 <= raster.atlas_height) << i;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                auto& cell = owner[static_cast<std::size_t>(y) * raster.atlas_width + x];
                ASSERT_EQ(cell, -1) << "glyphs " << cell << " and " << i << " overlap";
                cell = i;
                // Padding must be blank, or filtered drawing at a glyph's edge would pick up stray
                // pixels.
                const bool padding = x < r.x || y < r.y || x >= r.x + r.width || y >= r.y + r.height;
                if (padding) {
                    ASSERT_EQ(raster.atlas[static_cast<std::size_t>(y) * raster.atlas_width + x], 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillfen
