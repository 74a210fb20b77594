#include "toolkit/fonts.hpp"

#include <set>

#include <gtest/gtest.h>

#include "toolkit/builtin_resources.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::WindowTest;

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
    EXPECT_EQ(std::set<int>(codepoints.begin(), codepoints.end()).size(), codepoints.size());
}

TEST_F(WindowTest, FontsMapHoldsExactlyTheEightySixKeys) {
    std::set<std::string> want;
    for (const char* face : {"play", "play-bold"}) {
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
    const char* texts[] = {"Quillfen 0123 ,.;!?", "Привет, мир ΑΒΓ αβγ ÆØÅ ĀĒĪ", "abc 中文 \xe2\x80\xa6"};
    const auto& codepoints = font_codepoints();
    for (const auto& c : cases) {
        const auto& ttf = builtin_faces()[c.face].bytes;
        const Font reference = LoadFontFromMemory(".ttf", ttf.data(), static_cast<int>(ttf.size()), c.size,
                                                  codepoints.data(), static_cast<int>(codepoints.size()));
        const Font& ours = backend().fonts.at(c.key);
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
            for (const Vector2 at : {Vector2{3, 5}, Vector2{10.37f, 20.61f}}) {
                const auto mine = draw([&] {
                    DrawTextEx(ours, text, at, size, 1.0f, Color{250, 200, 90, 255});
                });
                const auto theirs = draw([&] {
                    DrawTextEx(reference, text, at, size, 1.0f, Color{250, 200, 90, 255});
                });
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

TEST(FontRaster, KeepsEachGlyphInsideItsBlankPadding) {
    const auto& ttf = builtin_faces()[0].bytes;
    const FontRaster raster = rasterize_font(ttf, 40, font_codepoints());
    ASSERT_GT(raster.glyph_count, 600);
    ASSERT_EQ(raster.atlas.size(), static_cast<std::size_t>(raster.atlas_width) * raster.atlas_height);
    // Mark the padded rectangles; none may overlap or leave the atlas.
    std::vector<int> owner(raster.atlas.size(), -1);
    for (int i = 0; i < raster.glyph_count; ++i) {
        const Rectangle r = raster.recs[i];
        EXPECT_EQ(raster.glyphs[i].image.data, nullptr) << "glyph bitmaps are released";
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
