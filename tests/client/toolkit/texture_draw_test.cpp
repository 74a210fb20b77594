// render_tex and the two composed widgets (label box, section title).
#include <gtest/gtest.h>

#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::kWidth;
using test::WindowTest;

class TextureDrawTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Image image = GenImageColor(256, 392, Color{90, 160, 220, 255});
        face_ = LoadTextureFromImage(image);
        UnloadImage(image);
    }
    void TearDown() override {
        UnloadTexture(face_);
        WindowTest::TearDown();
    }
    Texture2D face_{};
};

// The culling screen is smaller than the target, so what is drawn past it stays visible.
TEST_F(TextureDrawTest, CulledUnlessACornerIsOnScreenAndInTheClip) {
    backend().screen_size = Point{400, 300};
    struct Case {
        Rect dest;
        bool drawn;
    };
    const Case cases[] = {
        {{100, 100, 128, 196}, true},  {{-100, -100, 128, 196}, true},  // bottom-right corner on screen
        {{-10, -10, 420, 320}, false},  // covers the screen, every corner off it
        {{400, 300, 50, 50}, true},     // top-left corner on the edge
        {{401, 0, 50, 50}, false},
    };
    for (const auto& c : cases) {
        const auto pixels = draw([&] { backend().render_tex(face_, c.dest, Point{0, 0}, false, 0); });
        EXPECT_EQ(pixels.ink() > 0, c.drawn) << c.dest.x << "," << c.dest.y;
    }
    backend().scissor_stack.push_back(Rect{0, 0, 50, 50});
    EXPECT_EQ(draw([&] {
                  backend().render_tex(face_, Rect{100, 100, 20, 20}, Point{0, 0}, false, 0);
              }).ink(),
              0);
    EXPECT_GT(draw([&] {
                  backend().render_tex(face_, Rect{40, 40, 20, 20}, Point{0, 0}, false, 0);
              }).ink(),
              0);
    backend().scissor_stack.pop_back();
}

TEST_F(TextureDrawTest, FillsTheDestinationAndTurnsAboutItsOrigin) {
    auto pixels = draw([&] { backend().render_tex(face_, Rect{100, 50, 128, 196}, Point{0, 0}, false, 0); });
    EXPECT_EQ(pixels.ink_box(), (std::array<int, 4>{100, 50, 228, 246}));
    EXPECT_EQ(pixels.at(150, 100).b, 220);

    // Half size with the origin at its centre: turning by 90 keeps the centre (164, 148).
    pixels = draw([&] { backend().render_tex(face_, Rect{100, 50, 128, 196}, Point{64, 98}, true, 90); });
    const auto box = pixels.ink_box();
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 164.0, 1.0);
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 148.0, 1.0);
    EXPECT_NEAR(box[2] - box[0], 196, 1);
    EXPECT_NEAR(box[3] - box[1], 128, 1);
}

TEST_F(TextureDrawTest, LabelBoxDrawsBothBoxesAndBothTexts) {
    const Rect rect{100, 100, 200, 150};
    const auto pixels = draw([&] { backend().render_label(rect, "Score", "42", Color{212, 21, 59, 255}); });
    const Color outer = pixels.at(102, 140);
    EXPECT_EQ((std::array<int, 3>{outer.r, outer.g, outer.b}), (std::array<int, 3>{38, 44, 54}));
    const Color inner = pixels.at(110, 240);
    EXPECT_EQ((std::array<int, 3>{inner.r, inner.g, inner.b}), (std::array<int, 3>{103, 107, 114}));
    // The value is drawn in its colour inside the inner box.
    int red = 0;
    for (int y = 149; y < 246; ++y) {
        for (int x = 104; x < 296; ++x) {
            const Color c = pixels.at(x, y);
            red += (c.r == 212 && c.g == 21 && c.b == 59) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(pixels.ink_box(), (std::array<int, 4>{100, 100, 300, 250}));
}

TEST_F(TextureDrawTest, SectionTitleSitsBetweenTwoCheckeredBands) {
    const auto pixels = draw([&] { backend().render_section_title("Deck", WHITE, 100); });
    const Vector2 size = backend().get_text_size("Deck", "play-64");
    const float tx = kWidth / 2.0f - size.x / 2.0f;
    const int by = static_cast<int>(100 + size.y / 2 - 24);
    // Left band: squares at (0, by) and (24, by + 24); nothing between them on the top row.
    EXPECT_EQ(pixels.at(5, by + 5).r, 57);
    EXPECT_EQ(pixels.at(29, by + 29).r, 57);
    EXPECT_EQ(pixels.at(29, by + 5).a, 0);
    // No band square reaches under the text; the right band starts 24 pixels after it.
    const int g = static_cast<int>(tx + size.x + 24);
    int band_under_text = 0;
    for (int y = by; y < by + 48; ++y) {
        for (int x = static_cast<int>(tx); x < g; ++x) {
            const Color c = pixels.at(x, y);
            band_under_text += (c.r == 57 && c.g == 57 && c.b == 66 && c.a == 255) ? 1 : 0;
        }
    }
    EXPECT_EQ(band_under_text, 0);
    EXPECT_EQ(pixels.at(g + 5, by + 5).r, 57);
    EXPECT_EQ(pixels.at(g + 29, by + 29).r, 57);
}

}  // namespace
}  // namespace quillfen
