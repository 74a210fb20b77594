/*
 * Checks how text is cut, split, measured, culled, wrapped and turned. Measuring calls are
 * compared with raylib or with each other, and drawing calls are judged by the ink they leave in
 * the pixels that draw returns. Expected positions are mostly derived from get_text_size, so
 * measuring has to be right before the layout tests mean much. The culling tests change
 * screen_size or scissor_stack on the backend before they draw.
 */
#include "toolkit/text.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::kHeight;
using test::kWidth;
using test::Pixels;
using test::WindowTest;

TEST(TextHelpers, CopiesStopAtNulAndSplitsKeepEmptyPieces) {
    // The length is given because a view built from the bare literal would already end at the NUL.
    EXPECT_EQ(c_text(std::string_view("abc\0def", 7)), "abc");
    EXPECT_EQ(c_text(""), "");
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(split_all("a b", ' '), (Pieces{"a", "b"}));
    // Three separators give four pieces. There is one piece more than there are separators, so
    // even an empty text yields one empty piece.
    EXPECT_EQ(split_all("a  b ", ' '), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(split_all("", '\n'), (Pieces{""}));
    EXPECT_EQ(split_all("\n", '\n'), (Pieces{"", ""}));
}

TEST_F(WindowTest, MeasuresWithTheLibraryAtTheLoadedSize) {
    const Font& font = backend().fonts.at("play-24");
    for (const char* text : {"Hello", "Two\nlines", "", "Привет"}) {
        const Vector2 got = backend().get_text_size(text, "play-24");
        // The number at the end of the typeface name is the size passed to raylib, with a spacing
        // of 1.
        const Vector2 want = MeasureTextEx(font, text, 24, 1);
        EXPECT_EQ(got.x, want.x) << text;
        EXPECT_EQ(got.y, want.y) << text;
    }
    EXPECT_GT(backend().get_text_size("Hello", "play-bold-64").x,
              backend().get_text_size("Hello", "play-24").x);
}

TEST_F(WindowTest, MissingTypefaceWarnsOncePerMeasureAndUsesPlay24) {
    const Vector2 want = backend().get_text_size("Hello", "play-24");
    const Vector2 got = backend().get_text_size("Hello", "play-25");
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    backend().get_text_size("Hello", "play-25");
    const std::string log = log_text();
    const std::string record = "WARN  client::renderer] Font play-25 does not exist\n";
    std::size_t count = 0;
    for (auto at = log.find(record); at != std::string::npos; at = log.find(record, at + 1)) {
        ++count;
    }
    // One record for each of the two measuring calls; unlike missing textures, a missing typeface
    // is not remembered. The log was read before the calls below, so they don't count.
    EXPECT_EQ(count, 2u) << log;
    // Drawing wrapped text measures only; centred text draws nothing.
    EXPECT_EQ(backend().render_text_auto("play-25", "a b", true, 0, 0, 500), 0.0f);
    const auto pixels = draw([&] {
        backend().render_text_centered_ex("play-25", "Hello", WHITE, Rect{0, 0, 200, 100}, 0);
    });
    EXPECT_EQ(pixels.ink(), 0);
}

TEST_F(WindowTest, MissingTypefaceIsFatalWhenDrawing) {
    // Runs in a child process, whose error output must contain this message.
    EXPECT_DEATH(draw([&] { backend().render_text("play-25", "Hello", WHITE, 10, 10); }),
                 "no typeface \"play-25\" to draw with");
}

// The screen size used for culling is smaller than the target, so text drawn past it stays visible.
TEST_F(WindowTest, TextIsCulledByTheScreenEdgesIncluded) {
    backend().screen_size = Point{200, 100};
    struct Case {
        float x;
        float y;
        bool drawn;
    };
    // Only the starting point is tested against the screen, and the edges count as inside: x = 200
    // is drawn and 201 is not. At x = -1 the text is dropped although nearly all of it would show.
    const Case cases[] = {{-1, 10, false},  {0, 0, true},    {200, 50, true},
                          {201, 50, false}, {50, 100, true}, {50, 101, false}};
    for (const auto& c : cases) {
        const auto pixels = draw([&] { backend().render_text("play-24", "Hello", WHITE, c.x, c.y); });
        EXPECT_EQ(pixels.ink() > 0, c.drawn) << c.x << "," << c.y;
    }
}

TEST_F(WindowTest, TextIsCulledByTheInnermostClip) {
    struct Case {
        float x;
        float y;
        bool drawn;
    };
    // Clip (100, 100, 300, 200): x must lie inside it, and y or y + height (24) too.
    const Case cases[] = {{100, 100, true}, {400, 200, true}, {99, 150, false}, {401, 150, false},
                          {150, 80, true},  {150, 75, false}, {150, 300, true}, {150, 301, false}};
    for (const auto& c : cases) {
        // The clip is only pushed, not applied, so that the culling alone decides.
        backend().scissor_stack.push_back(Rect{100, 100, 300, 200});
        const auto pixels = draw([&] { backend().render_text("play-24", "Hello", WHITE, c.x, c.y); });
        backend().scissor_stack.pop_back();
        EXPECT_EQ(pixels.ink() > 0, c.drawn) << c.x << "," << c.y;
    }
}

// Rows of a picture that hold ink, as runs [first, last].
std::vector<std::pair<int, int>> ink_rows(const Pixels& pixels) {
    std::vector<std::pair<int, int>> runs;
    // Tells whether the row before held ink, so that a run opens only on the first inked row and
    // then grows. Inked rows 3, 4 and 7 give {3, 4} and {7, 7}; lines that touch would merge into
    // one run.
    bool inside = false;
    for (int y = 0; y < pixels.height; ++y) {
        const bool inked = pixels.ink_in(0, y, pixels.width, y + 1) > 0;
        if (inked && !inside) {
            runs.emplace_back(y, y);
        }
        if (inked) {
            runs.back().second = y;
        }
        inside = inked;
    }
    return runs;
}

TEST_F(WindowTest, NewlinesDrawLinesOneMeasuredHeightApart) {
    // The strokes of an H leave no blank row, so each line of text is exactly one run. A letter
    // with a separate dot would give two.
    const auto one = draw([&] { backend().render_text("play-24", "H", WHITE, 10, 10); });
    const auto two = draw([&] { backend().render_text("play-24", "H\nH", WHITE, 10, 10); });
    const auto first = ink_rows(one);
    const auto both = ink_rows(two);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(both.size(), 2u);
    const int step = static_cast<int>(backend().get_text_size("H", "play-24").y);
    EXPECT_EQ(both[0], first[0]);
    EXPECT_EQ(both[1].first, first[0].first + step);
    EXPECT_EQ(both[1].second, first[0].second + step);
}

TEST_F(WindowTest, RightAlignedTextEndsAtTheRightEdgeAndIsCentredVertically) {
    const Rect rect{100, 100, 300, 100};
    const auto pixels = draw([&] { backend().render_text_right("play-24", rect, "Score", WHITE); });
    const auto box = pixels.ink_box();
    // The rectangle ends at 100 + 300 = 400. The ink may stop up to 4 pixels short, since a glyph
    // can have blank space at its right side.
    EXPECT_LE(box[2], 400);
    EXPECT_GE(box[2], 396);
    // The middle is 100 + 100 / 2 = 150. The tolerance is there because the ink of a line need not
    // sit in the middle of its measured height.
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 150.0, 6.0);
}

TEST_F(WindowTest, WordWrapBreaksBeforeTheEdgeAndMeasuresLikeItDraws) {
    const float d = 24;
    // Measured rather than written as a number, so the widths below follow the font.
    const float word = backend().get_text_size("word", "play-24").x;
    struct Case {
        const char* text;
        float width;
        float want;
    };
    // A gap between words counts as 10. In a width of 2 * word + 10 the second word ends exactly
    // at the edge and wraps, as does the third, giving three lines; one pixel more keeps two words
    // together and gives two. Three words need 3 * word + 20, so 21 extra fits them on one line.
    const Case cases[] = {
        {"", 500, d},                              // one empty paragraph
        {"word word", 500, d},                     // fits on one line
        {"word word", 10, 3 * d},                  // every word on its own line, after an empty first line
        {"word\nword", 500, 2 * d},                // paragraphs
        {"word word word", 2 * word + 10, 3 * d},  // reaching the edge exactly wraps
        {"word word word", 2 * word + 11, 2 * d},
        {"word word word", 3 * word + 21, d},
    };
    for (const auto& c : cases) {
        // Each case runs twice, measuring and then drawing, and both must return the same height;
        // a caller that reserves room by measuring depends on that.
        EXPECT_EQ(backend().render_text_auto("play-24", c.text, true, 20, 20, c.width), c.want)
            << c.text << " in " << c.width;
        float drawn = 0;
        const auto pixels =
            draw([&] { drawn = backend().render_text_auto("play-24", c.text, false, 20, 20, c.width); });
        EXPECT_EQ(drawn, c.want) << c.text;
        EXPECT_EQ(pixels.ink() > 0, std::string_view(c.text).size() > 0) << c.text;
    }
    // Measure-only draws nothing.
    EXPECT_EQ(draw([&] { backend().render_text_auto("play-24", "word word", true, 20, 20, 500); }).ink(), 0);
    // Wrapped words start at x, one line lower each.
    const auto pixels = draw([&] { backend().render_text_auto("play-24", "word word", false, 20, 20, 10); });
    const auto rows = ink_rows(pixels);
    ASSERT_EQ(rows.size(), 2u);
    // At width 10 even the first word wraps, so the line at 20 stays empty and the words fall on
    // the lines starting at 44 and 68.
    EXPECT_GE(rows[0].first, 20 + 24);
    EXPECT_LT(rows[0].first, 20 + 48);
    EXPECT_GE(rows[1].first, 20 + 48);
}

TEST_F(WindowTest, CentredTextTurnsAboutTheRectangleCentre) {
    const Rect rect{200, 200, 300, 100};
    for (const float rotation : {0.0f, 90.0f, 180.0f}) {
        const auto pixels =
            draw([&] { backend().render_text_centered_ex("play-40", "Round", WHITE, rect, rotation); });
        const auto box = pixels.ink_box();
        ASSERT_GE(box[0], 0) << rotation;
        // The centre of the rectangle is (200 + 150, 200 + 50) = (350, 250), and it must hold for
        // every angle.
        EXPECT_NEAR((box[0] + box[2]) / 2.0, 350.0, 8.0) << rotation;
        EXPECT_NEAR((box[1] + box[3]) / 2.0, 250.0, 8.0) << rotation;
        // Text that ignored the rotation would still pass the centre checks, so the shape is
        // compared too.
        if (rotation == 90.0f) {
            EXPECT_GT(box[3] - box[1], box[2] - box[0]) << "turned text stands upright";
        }
    }
    // 180 degrees is the same picture upside down (within a pixel of rounding).
    const auto upright = draw([&] { backend().render_text_centered_ex("play-40", "Round", WHITE, rect, 0); });
    const auto turned =
        draw([&] { backend().render_text_centered_ex("play-40", "Round", WHITE, rect, 180); });
    // Turned glyphs are sampled at other pixel fractions, so the amounts of ink agree only to
    // about a tenth.
    EXPECT_NEAR(upright.ink(), turned.ink(), upright.ink() / 10);
}

TEST_F(WindowTest, CyrillicAndGreekDrawRealGlyphsAndOtherScriptsTheFallback) {
    const auto draw_text = [&](const char* text) {
        return draw([&] { backend().render_text("play-24", text, WHITE, 10, 10); });
    };
    const auto cyrillic = draw_text("Привет");
    const auto greek = draw_text("Γεια σας");
    const auto fallback = draw_text("??????");
    const auto cjk = draw_text("中文字");
    EXPECT_GT(cyrillic.ink(), 0);
    EXPECT_GT(greek.ink(), 0);
    // Compares coverage through alpha alone. The two pictures must have the same size, because
    // std::equal is given no end for the second one.
    const auto same = [](const Pixels& a, const Pixels& b) {
        return std::equal(a.data.begin(), a.data.end(), b.data.begin(),
                          [](Color p, Color q) { return p.a == q.a; });
    };
    // The runs of question marks are as long as the texts, six and eight characters with the space
    // counted, so a difference can't come from the length alone.
    EXPECT_FALSE(same(cyrillic, fallback));
    EXPECT_FALSE(same(greek, draw_text("????????")));
    // Characters outside the loaded code points draw as '?'.
    const auto marks = draw_text("???");
    EXPECT_TRUE(same(cjk, marks));
}

TEST_F(WindowTest, ServerTextWithNulOrBrokenUtf8NeverStopsTheClient) {
    // Eight bytes, counted by hand: without the length, the string would be built only up to the
    // NUL.
    const std::string nul("Hi\0there", 8);
    // Bytes that can't occur in UTF-8, then sequences cut short after one of two, two of three and
    // three of four bytes. The last lead byte ends the string, where a decoder that trusts it
    // would read on past the end.
    const std::string broken = "ok \xff\xfe \xc3 \xe2\x82 \xf0\x9f\x98 end\xc3";
    const auto cut = draw([&] { backend().render_text("play-24", "Hi", WHITE, 10, 10); });
    const auto with_nul = draw([&] { backend().render_text("play-24", nul, WHITE, 10, 10); });
    EXPECT_TRUE(std::equal(cut.data.begin(), cut.data.end(), with_nul.data.begin(), [](Color a, Color b) {
        return a.a == b.a;
    })) << "a text is drawn up to its NUL";
    // Measuring must cut at the same place as drawing, or aligned text would be laid out for
    // characters that are never drawn.
    EXPECT_EQ(backend().get_text_size(nul, "play-24").x, backend().get_text_size("Hi", "play-24").x);
    // Sends the broken texts through plain, wrapped, turned and right-aligned drawing, since each
    // has its own path to the glyphs. What they look like is left open; the calls must return and
    // leave some ink.
    const auto bad = draw([&] {
        backend().render_text("play-24", broken, WHITE, 10, 10);
        backend().render_text_auto("play-24", broken + "\n" + nul, false, 10, 100, 200);
        backend().render_text_centered_ex("play-24", broken, WHITE, Rect{0, 300, 400, 100}, 30);
        backend().render_text_right("play-24", Rect{0, 400, 400, 100}, nul, WHITE);
    });
    EXPECT_GT(bad.ink(), 0);
    EXPECT_TRUE(std::isfinite(backend().get_text_size(broken, "play-24").x));
}

}  // namespace
}  // namespace quillfen
