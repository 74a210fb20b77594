// Drawing a pile of overlapping cards without what later cards hide: the same pixels as
// drawing every card whole, and which cards hide what lies under them.
#include "match/occluded_cards.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_draw.hpp"
#include "cards/card_face.hpp"
#include "cards/card_faces.hpp"
#include "toolkit/lent_textures.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

class OccludedCardsTest : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        card_faces().cache.clear();
        add_art("occl_solid", Color{30, 140, 200, 255});
        add_art("occl_glass", Color{200, 40, 40, 255});
    }
    void TearDown() override {
        card_faces().cache.clear();
        for (const char* name : {"occl_solid", "occl_glass"}) {
            UnloadTexture(backend().static_textures.at(name));
            backend().static_textures.erase(name);
        }
        WindowTest::TearDown();
    }
    void add_art(const char* name, Color c) {
        Image image = GenImageColor(64, 64, c);
        backend().static_textures[name] = LoadTextureFromImage(image);
        UnloadImage(image);
    }
    // A face no composition makes: opaque but for a see-through band across its upper
    // half (face rows 100 to 140; a face texture holds its rows bottom first).
    void see_through_face(const RenderCard& card) {
        Image image = GenImageColor(kCardFaceWidth, kCardFaceHeight, Color{90, 200, 90, 255});
        ImageDrawRectangle(&image, 0, kCardFaceHeight - 140, kCardFaceWidth, 40, Color{90, 200, 90, 100});
        CardFace face{LoadTextureFromImage(image), true};
        UnloadImage(image);
        GenTextureMipmaps(&face.texture);
        SetTextureFilter(face.texture, TEXTURE_FILTER_TRILINEAR);
        SetTextureWrap(face.texture, TEXTURE_WRAP_CLAMP);
        card_faces().cache.insert(card_face_key(card), face);
    }

    testing::LentTextures textures;
};

RenderCard card(int i, const char* art, float x, float y, float scale) {
    Card face;
    face.id = art;
    face.attack = i % 7;
    face.debuff = i % 3;
    face.attack_bonus = i % 5 == 0 ? 1 : 0;
    RenderCard shown{Id{"c" + std::to_string(i)}, face};
    shown.tex_name = art;
    shown.pos = Point{x, y};
    shown.scale = scale;
    shown.shadow = true;
    return shown;
}

// A long row squeezed together, as a row of a few hundred cards is laid out: every card
// wanders a few pixels off its slot; some have a see-through face, one is turned, one is
// a back, one is too small to hide anything, and a see-through one twice as large lies on
// top.
std::vector<RenderCard> crowded_row() {
    std::vector<RenderCard> cards;
    for (int i = 0; i < 120; ++i) {
        const char* art = i % 9 == 4 ? "occl_glass" : "occl_solid";
        cards.push_back(card(i, art, 120.0f + 4.5f * static_cast<float>(i),
                             300.0f + static_cast<float>(i * 7 % 11) - 5.0f, 0.4f));
    }
    cards[30].rotation = 8.0f;
    cards[45].tex_name.clear();
    cards[60].scale = 0.15f;
    cards.push_back(card(200, "occl_glass", 400.0f, 320.0f, 0.8f));
    return cards;
}

TEST_F(OccludedCardsTest, APileDrawsTheSamePixelsAsEveryCardDrawnWhole) {
    const std::vector<RenderCard> cards = crowded_row();
    std::vector<const RenderCard*> order;
    for (const RenderCard& c : cards) {
        order.push_back(&c);
        if (c.tex_name == "occl_solid")
            create_card_texture(backend(), c);
    }
    see_through_face(cards[4]);
    const test::Pixels whole = draw([&] {
        for (const RenderCard& c : cards)
            render_card(backend(), c);
    });
    const test::Pixels occluded = draw([&] { render_cards_occluded(backend(), order); });
    ASSERT_EQ(whole.data.size(), occluded.data.size());
    int differ = 0;
    for (std::size_t i = 0; i < whole.data.size(); ++i) {
        const Color a = whole.data[i];
        const Color b = occluded.data[i];
        differ += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(whole.ink(), 20000);

    // Which cards hid what lay under them: a see-through face shows the cards below it, so
    // the comparison above fails if one is taken for opaque.
    EXPECT_TRUE(is_occluder(backend(), cards[0]));
    EXPECT_FALSE(is_occluder(backend(), cards[4])) << "a see-through face";
    EXPECT_FALSE(is_occluder(backend(), cards[45])) << "a back";
    EXPECT_FALSE(is_occluder(backend(), cards[60])) << "too small for its samples";
    RenderCard hovered = cards[0];
    hovered.hovered = true;
    EXPECT_FALSE(is_occluder(backend(), hovered)) << "drawn through a shader";
    card_faces().cache.clear();
    EXPECT_FALSE(is_occluder(backend(), cards[0])) << "a face not composed yet";
}

}  // namespace
}  // namespace quillfen
