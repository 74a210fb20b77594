// Card faces composed into cached textures, and cards drawn from them: the face's frame,
// art and kind icons read back, the cache, composition under a GUI clip, the numbers.
#include "cards/card_face.hpp"
#include "cards/card_faces.hpp"  // the face store

#include <GL/gl.h>       // glIsTexture
#include <GLFW/glfw3.h>  // GL 3 entry points
#include <gtest/gtest.h>

#include <chrono>      // composition time
#include <functional>  // drawing callbacks

#include "cards/card_draw.hpp"
#include "cards/face_cache.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::Pixels;
using test::WindowTest;

constexpr Color kArt{90, 160, 220, 255};
constexpr Color kBorder{10, 200, 10, 255};
constexpr Color kBack{200, 40, 200, 255};
constexpr Color kDemon{250, 0, 0, 255};
constexpr Color kHuman{0, 250, 0, 255};
constexpr Color kOrc{0, 0, 250, 255};
constexpr Color kEpicFrame{163, 53, 238, 255};
constexpr std::uint64_t kFaceBytes = 256u * 392u * 4u;
// The levels 256 x 392, 128 x 196, 64 x 98, 32 x 49, 16 x 24, 8 x 12, 4 x 6, 2 x 3, 1 x 1.
constexpr std::uint64_t kMipmappedFaceBytes =
    4u * (256 * 392 + 128 * 196 + 64 * 98 + 32 * 49 + 16 * 24 + 8 * 12 + 4 * 6 + 2 * 3 + 1);

bool same_rgb(Color a, Color b, int tolerance = 0) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int count_rgb(const Pixels& pixels, Color color, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += same_rgb(pixels.at(x, y), color, 2) && pixels.at(x, y).a == 255 ? 1 : 0;
        }
    }
    return n;
}

constexpr std::pair<const char*, Color> kTextures[] = {
    {"fire_imp", kArt},     {"ice_imp", kArt},      {"border", kBorder}, {"card_back", kBack},
    {"kind_demon", kDemon}, {"kind_human", kHuman}, {"kind_orc", kOrc},
};

// Test textures under the names a face uses, as the server's bundle would provide them.
class CardFaceTest : public WindowTest {
  protected:
    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        for (const auto& [name, color] : kTextures) {
            Image image = GenImageColor(16, 16, color);
            rl().static_textures.insert_or_assign(name, LoadTextureFromImage(image));
            UnloadImage(image);
        }
    }
    // Other suites of the same process see the built-in images only.
    static void TearDownTestSuite() {
        for (const auto& [name, color] : kTextures) {
            UnloadTexture(rl().static_textures.at(name));
            rl().static_textures.erase(name);
        }
    }

    static RenderCard card(std::string id, Rarity rarity) {
        Card shown;
        shown.id = std::move(id);
        shown.rarity = rarity;
        shown.attack = 3;
        shown.debuff = 2;
        RenderCard drawn{Id{"c1"}, shown};
        drawn.pos = Point{400, 300};
        return drawn;
    }

    // Each test starts a frame's composition time of its own.
    void SetUp() override {
        WindowTest::SetUp();
        card_faces().cache.begin_frame();
    }

    // What draw puts on a page as opaque as the screen.
    static Pixels on_page(const std::function<void()>& draw) {
        return WindowTest::draw([&] {
            DrawRectangle(0, 0, test::kWidth, test::kHeight, Color{89, 153, 106, 255});
            draw();
        });
    }

    Pixels compose(const RenderCard& drawn) {
        create_card_texture(backend(), drawn);
        return test::read_pixels(card_faces().cache.find(card_face_key(drawn))->texture, true);
    }
};

TEST(CardFace, KeyHoldsOnlyTheArtAndTheRarity) {
    RenderCard drawn;
    drawn.tex_name = "fire_imp";
    drawn.card.rarity = Rarity::Epic;
    EXPECT_EQ(card_face_key(drawn), "_card_fire_imp_epic");
    drawn.show_kinds = true;
    drawn.card.kinds = {CardKind::Demon};
    drawn.name = "Other";
    EXPECT_EQ(card_face_key(drawn), "_card_fire_imp_epic");
    drawn.card.rarity = Rarity::Legendary;
    EXPECT_EQ(card_face_key(drawn), "_card_fire_imp_legendary");
}

TEST(CardFace, GradientAndKindColumn) {
    const auto rgba = [](Color c) { return std::array<int, 4>{c.r, c.g, c.b, c.a}; };
    Card usual;
    const FaceGradient g = face_gradient(usual);
    EXPECT_EQ(rgba(g.top_left), (std::array<int, 4>{216, 210, 192, 255}));
    EXPECT_EQ(rgba(g.bottom_left), (std::array<int, 4>{204, 198, 181, 255}));
    EXPECT_EQ(rgba(g.bottom_right), (std::array<int, 4>{242, 236, 218, 255}));
    EXPECT_EQ(rgba(g.top_right), (std::array<int, 4>{243, 237, 220, 255}));
    Card hero;
    hero.kinds = {CardKind::Hero, CardKind::Human};
    const FaceGradient h = face_gradient(hero);
    EXPECT_EQ(rgba(h.top_left), (std::array<int, 4>{160, 186, 189, 255}));
    EXPECT_EQ(rgba(h.bottom_left), (std::array<int, 4>{151, 175, 179, 255}));
    EXPECT_EQ(rgba(h.bottom_right), (std::array<int, 4>{185, 211, 215, 255}));
    EXPECT_EQ(rgba(h.top_right), (std::array<int, 4>{189, 214, 217, 255}));
    EXPECT_EQ(kind_column_top(3), 136.5f);
    EXPECT_EQ(kind_column_top(1), 176.5f);
}

TEST_F(CardFaceTest, ComposesFrameNameArtBorderAndKinds) {
    RenderCard drawn = card("fire_imp", Rarity::Epic);
    drawn.show_kinds = true;
    drawn.card.kinds = {CardKind::Demon, CardKind::Human, CardKind::Orc};
    const std::uint64_t before = card_faces().cache.bytes();
    const Pixels face = compose(drawn);

    ASSERT_EQ(face.width, 256);
    ASSERT_EQ(face.height, 392);
    EXPECT_EQ(card_faces().cache.bytes(), before + kMipmappedFaceBytes);
    // The frame in the rarity's colour on all four sides, transparent outside it.
    for (const auto& [x, y] : {std::pair{4, 200}, {251, 200}, {128, 4}, {128, 387}}) {
        EXPECT_TRUE(same_rgb(face.at(x, y), kEpicFrame, 1)) << x << "," << y;
    }
    EXPECT_EQ(face.at(0, 0).a, 0);
    // The name in the frame colour on top, the art, the border below it.
    EXPECT_GT(count_rgb(face, kEpicFrame, 60, 12, 196, 30), 20);
    EXPECT_TRUE(same_rgb(face.at(128, 160), kArt));
    EXPECT_TRUE(same_rgb(face.at(128, 288), kBorder));
    // Background near its bottom-left corner, "No effect" text below the border.
    EXPECT_TRUE(same_rgb(face.at(10, 380), Color{204, 198, 181, 255}, 3));
    EXPECT_GT(count_rgb(face, Color{43, 42, 40, 255}, 16, 305, 140, 335), 10);
    // Kind icons at y 136.5, 176.5 and 216.5, in the set's order; the art between them.
    EXPECT_TRUE(same_rgb(face.at(24, 152), kDemon));
    EXPECT_TRUE(same_rgb(face.at(24, 192), kHuman));
    EXPECT_TRUE(same_rgb(face.at(24, 232), kOrc));
    EXPECT_TRUE(same_rgb(face.at(24, 172), kArt));
    EXPECT_TRUE(same_rgb(face.at(60, 152), kArt)) << "icons are 32 wide from x 8";
}

TEST_F(CardFaceTest, EffectTextHasATriggerLineAndTheEffectBelow) {
    RenderCard drawn = card("ice_imp", Rarity::Normal);
    drawn.card.effect = CardEffect{card_effect::DrawCardsFromDeck{2}};
    drawn.card.trigger = EffectTrigger::OnPlay;
    const Pixels face = compose(drawn);
    const Color ink{43, 42, 40, 255};
    EXPECT_GT(count_rgb(face, ink, 16, 294, 120, 318), 20) << "trigger line";
    EXPECT_GT(count_rgb(face, ink, 24, 322, 240, 376), 40) << "effect text";
    EXPECT_EQ(count_rgb(face, ink, 8, 300, 16, 376), 0) << "nothing left of the text";
}

TEST_F(CardFaceTest, ASecondDrawUsesTheCachedFace) {
    const RenderCard drawn = card("fire_imp", Rarity::Rare);
    render_card(backend(), drawn);
    const std::uint64_t after_first = card_faces().cache.bytes();
    const std::size_t faces = card_faces().cache.size();
    ASSERT_TRUE(card_faces().cache.contains("_card_fire_imp_rare"));
    // Other kinds and show_kinds still share the face composed first.
    RenderCard other = drawn;
    other.show_kinds = true;
    other.card.kinds = {CardKind::Demon};
    const Pixels pixels = test::WindowTest::draw([&] { render_card(backend(), other); });
    EXPECT_EQ(card_faces().cache.bytes(), after_first);
    EXPECT_EQ(card_faces().cache.size(), faces);
    EXPECT_FALSE(same_rgb(pixels.at(400 - 128 + 24, 300 - 196 + 152), kDemon))
        << "no icons on the shared face";
}

TEST_F(CardFaceTest, CompositionInsideAClipIsNotCutAndTheClipStays) {
    test::WindowTest::draw([] {});  // the target's own clearing is clipped below
    backend().begin_scissor_mode(Rect{500, 500, 10, 10});
    const Point screen = backend().screen_size;
    const Pixels face = compose(card("fire_imp", Rarity::Legendary));
    EXPECT_TRUE(same_rgb(face.at(128, 160), kArt));
    EXPECT_TRUE(same_rgb(face.at(128, 288), kBorder));
    EXPECT_TRUE(same_rgb(face.at(4, 200), Color{255, 128, 0, 255}, 1));
    EXPECT_GT(count_rgb(face, Color{255, 128, 0, 255}, 40, 12, 216, 30), 20) << "the name is drawn";
    ASSERT_EQ(backend().scissor_stack.size(), 1u);
    EXPECT_EQ(backend().screen_size, screen);
    const Pixels after =
        test::WindowTest::draw([] { DrawRectangle(0, 0, test::kWidth, test::kHeight, WHITE); });
    EXPECT_EQ(after.ink(), 100) << "the clip is applied again after the composition";
}

TEST_F(CardFaceTest, DrawsTheFaceUprightWithItsNumbersAndShadow) {
    RenderCard drawn = card("fire_imp", Rarity::Epic);
    drawn.shadow = true;
    render_card(backend(), drawn);  // composes outside the test's target
    const Pixels pixels = test::WindowTest::draw([&] { render_card(backend(), drawn); });
    EXPECT_TRUE(same_rgb(pixels.at(400, 300 - 196 + 160), kArt)) << "art in the upper part";
    EXPECT_TRUE(same_rgb(pixels.at(400, 300 - 196 + 288), kBorder)) << "border below it: not flipped";
    const Color attack{14, 150, 34, 255};
    const Color debuff{212, 21, 59, 255};
    // Anchors (-95, -131) and (95, -131) from the centre at scale 1.
    EXPECT_GT(count_rgb(pixels, attack, 280, 144, 330, 194), 10);
    EXPECT_GT(count_rgb(pixels, debuff, 470, 144, 520, 194), 10);
    // The shadow shows 10 pixels right of and below the card.
    const Color shadow = pixels.at(400 + 128 + 5, 300);
    EXPECT_GT(shadow.a, 0);
    EXPECT_LT(shadow.r, 10);
    EXPECT_EQ(pixels.at(400 + 128 + 15, 300).a, 0);

    drawn.rotation = 90;
    drawn.shadow = false;
    render_card(backend(), drawn);  // a turned face gets its mipmap chain outside the target
    const Pixels turned = test::WindowTest::draw([&] { render_card(backend(), drawn); });
    // Turned by 90 the attack anchor goes to (131, -95): upper right of the centre.
    EXPECT_GT(count_rgb(turned, attack, 506, 180, 556, 230), 10);
    EXPECT_EQ(count_rgb(turned, attack, 280, 144, 330, 194), 0);
}

TEST_F(CardFaceTest, CardBackTurnsAboutItsCentre) {
    struct Case {
        float rotation;
        std::array<int, 4> box;
    };
    const Case cases[] = {{0, {336, 202, 464, 398}}, {90, {302, 236, 498, 364}}, {180, {336, 202, 464, 398}}};
    for (const auto& c : cases) {
        const Pixels pixels = test::WindowTest::draw([&] {
            render_card_back(backend(), Point{400, 300}, 0.5f, c.rotation);
        });
        const auto box = pixels.ink_box();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(box[i], c.box[i], 1) << c.rotation << " " << i;
        }
        EXPECT_TRUE(same_rgb(pixels.at((c.box[0] + c.box[2]) / 2, (c.box[1] + c.box[3]) / 2), kBack));
    }
}

TEST_F(CardFaceTest, MissingArtDrawsAPlainPanelAndIsReportedOnce) {
    const std::string log = test::capture_log("missing_art");
    create_card_texture(backend(), card("no_such_art", Rarity::Normal));
    create_card_texture(backend(), card("no_such_art", Rarity::Rare));
    // The art area (8, 44, 240, 240) of the face holds the plain panel.
    const Color art = compose(card("no_such_art", Rarity::Epic)).at(128, 164);
    EXPECT_TRUE(same_rgb(art, Color{120, 112, 100, 255}, 4))
        << int(art.r) << " " << int(art.g) << " " << int(art.b);
    const std::string text = test::read_file(log);
    const auto first = text.find("Card art \"no_such_art\" not found");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Card art \"no_such_art\" not found", first + 1), std::string::npos);
}

TEST_F(CardFaceTest, ACardWithoutArtIsDrawnAsItsBack) {
    RenderCard face_down;
    face_down.card = Card::placeholder();
    face_down.pos = Point{400, 300};
    face_down.scale = 0.5f;
    const std::size_t faces = card_faces().cache.size();
    const Pixels pixels = test::WindowTest::draw([&] { render_card(backend(), face_down); });
    EXPECT_TRUE(same_rgb(pixels.at(400, 300), kBack));
    EXPECT_EQ(card_faces().cache.size(), faces);  // never composed as a face
}

// The GL 3 object queries, which GL/gl.h does not declare.
bool gl_is(const char* query, unsigned id) {
    using IsObject = unsigned char (*)(unsigned);
    const auto is = reinterpret_cast<IsObject>(glfwGetProcAddress(query));
    return is != nullptr && is(id) != 0;
}

TEST_F(CardFaceTest, EveryCompositionDrawsThroughOneFramebufferAndKeepsOnlyATexture) {
    const RenderCard drawn = card("fire_imp", Rarity::Rare);
    card_faces().cache.clear();
    compose_card_face(backend(), drawn, false);
    EXPECT_EQ(card_faces().cache.bytes(), kFaceBytes);
    const unsigned framebuffer = card_faces().framebuffer;
    ASSERT_TRUE(gl_is("glIsFramebuffer", framebuffer));
    const CardFace first = *card_faces().cache.find(card_face_key(drawn));
    EXPECT_FALSE(first.mipmapped);

    // Composing the same key again unloads the face it replaces; the framebuffer stays.
    const std::uint64_t bytes = card_faces().cache.bytes();
    compose_card_face(backend(), drawn, false);
    EXPECT_EQ(card_faces().framebuffer, framebuffer);
    EXPECT_FALSE(glIsTexture(first.texture.id));
    EXPECT_TRUE(glIsTexture(card_faces().cache.find(card_face_key(drawn))->texture.id));
    EXPECT_EQ(card_faces().cache.bytes(), bytes);

    // The mipmap chain comes to the same texture, and its bytes with it.
    const unsigned id = card_faces().cache.find(card_face_key(drawn))->texture.id;
    add_face_mipmaps(backend(), drawn);
    const CardFace* chained = card_faces().cache.find(card_face_key(drawn));
    EXPECT_TRUE(chained->mipmapped);
    EXPECT_EQ(chained->texture.id, id);
    EXPECT_EQ(chained->texture.mipmaps, 9);
    EXPECT_EQ(card_faces().cache.bytes(), bytes - kFaceBytes + kMipmappedFaceBytes);
}

// How many pixels differ by more than tolerance in a channel.
int differing(const Pixels& a, const Pixels& b, int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i < a.data.size(); ++i)
        n += same_rgb(a.data[i], b.data[i], tolerance) ? 0 : 1;
    return n;
}

TEST_F(CardFaceTest, TheCacheEvictsTheLeastRecentlyDrawnAndRedrawsAnEvictedFaceTheSame) {
    FaceCache& faces = card_faces().cache;
    faces.clear();
    const std::uint64_t budget = faces.budget();
    faces.set_budget(2 * kFaceBytes);  // two faces drawn at scale 1
    RenderCard a = card("fire_imp", Rarity::Normal);
    RenderCard b = card("ice_imp", Rarity::Normal);
    RenderCard c = card("fire_imp", Rarity::Legendary);
    b.show_kinds = true;
    b.card.kinds = {CardKind::Orc};
    // Each draw a frame of its own, with the time to compose.
    const auto draw = [&](const RenderCard& shown) {
        faces.begin_frame();
        render_card(backend(), shown);  // outside the test's target
    };
    draw(a);
    draw(b);
    const Pixels b_first = on_page([&] { render_card(backend(), b); });
    const unsigned b_texture = faces.find(card_face_key(b))->texture.id;

    draw(a);  // a is now the most recently drawn, b the least
    draw(c);
    EXPECT_TRUE(faces.contains(card_face_key(a)));
    EXPECT_TRUE(faces.contains(card_face_key(c)));
    EXPECT_FALSE(faces.contains(card_face_key(b))) << "the least recently drawn goes";
    EXPECT_FALSE(glIsTexture(b_texture)) << "and is unloaded";
    EXPECT_EQ(faces.bytes(), 2 * kFaceBytes);

    draw(b);  // composed again; a is now the least recently drawn
    EXPECT_FALSE(faces.contains(card_face_key(a)));
    const Pixels b_again = on_page([&] { render_card(backend(), b); });
    EXPECT_EQ(differing(b_first, b_again, 0), 0) << "an evicted face comes back the same";
    EXPECT_TRUE(same_rgb(b_again.at(400 - 128 + 24, 300 - 196 + 192), kOrc));
    faces.set_budget(budget);
}

TEST_F(CardFaceTest, AFaceNotComposedYetIsDrawnWithTheSamePixels) {
    struct Case {
        const char* name;
        Rarity rarity;
        bool kinds_and_effect;
        bool faded;
        float scale;
        int tolerance;  // channel difference allowed
        int pixels;     // pixels allowed past it
    };
    // At scale 1 the composed face is drawn texel for texel: the same pixels but where an
    // edge falls exactly on a pixel's centre (the kind boxes' lower corners), which the
    // face, stored upside down, rasterises on the other side. Smaller, the composed face
    // is read from its mipmap chain and the direct drawing is not filtered: the same
    // picture, its edges sharper (the frame and the text, about 5% of the card's pixels).
    const Case cases[] = {
        {"plain", Rarity::Normal, false, false, 1.0f, 2, 0},
        {"kinds and effect", Rarity::Epic, true, false, 1.0f, 2, 4},
        {"faded", Rarity::Rare, true, true, 1.0f, 2, 4},
        {"half size", Rarity::Legendary, true, false, 0.5f, 24, 2000},
    };
    FaceCache& faces = card_faces().cache;
    for (const Case& c : cases) {
        faces.clear();
        RenderCard drawn = card("fire_imp", c.rarity);
        drawn.name = "Fire imp";
        drawn.scale = c.scale;
        drawn.faded = c.faded;
        drawn.shadow = true;
        if (c.kinds_and_effect) {
            drawn.show_kinds = true;
            drawn.card.kinds = {CardKind::Demon, CardKind::Human};
            drawn.card.effect = CardEffect{card_effect::DrawCardsFromDeck{2}};
            drawn.card.trigger = EffectTrigger::OnPlay;
        }
        faces.frame_budget = std::chrono::nanoseconds{0};  // this frame composes nothing
        const Pixels direct = on_page([&] { render_card(backend(), drawn); });
        ASSERT_FALSE(faces.contains(card_face_key(drawn))) << c.name;
        faces.frame_budget = kFaceFrameBudget;
        faces.begin_frame();
        render_card(backend(), drawn);  // composed outside the test's target
        ASSERT_TRUE(faces.contains(card_face_key(drawn))) << c.name;
        const Pixels composed = on_page([&] { render_card(backend(), drawn); });

        EXPECT_LE(differing(direct, composed, c.tolerance), c.pixels) << c.name;
        if (c.scale >= 1.0f) {
            // Composed without its mipmap chain, as a face at full size is: the pixels of
            // one composed with it.
            ASSERT_FALSE(faces.find(card_face_key(drawn))->mipmapped) << c.name;
            create_card_texture(backend(), drawn);
            const Pixels chained = on_page([&] { render_card(backend(), drawn); });
            EXPECT_EQ(differing(composed, chained, 0), 0) << c.name;
        }
        EXPECT_GT(differing(direct, on_page([] {}), 0), 10000) << c.name << ": a card is drawn";
    }
}

TEST_F(CardFaceTest, OutOfCompositionTimeAFrameDrawsEachFaceDirectlyOnceThenComposesIt) {
    FaceCache& faces = card_faces().cache;
    faces.clear();
    faces.begin_frame();
    faces.spend(kFaceFrameBudget);  // this frame's time is spent
    const RenderCard normal = card("fire_imp", Rarity::Normal);
    const RenderCard epic = card("fire_imp", Rarity::Epic);
    render_card(backend(), normal);
    EXPECT_FALSE(faces.contains(card_face_key(normal))) << "drawn directly";
    render_card(backend(), normal);
    EXPECT_TRUE(faces.contains(card_face_key(normal))) << "composed at its second drawing in the frame";
    render_card(backend(), epic);
    EXPECT_FALSE(faces.contains(card_face_key(epic))) << "another face is drawn directly once";
    faces.begin_frame();
    faces.spend(kFaceFrameBudget);
    render_card(backend(), epic);
    EXPECT_FALSE(faces.contains(card_face_key(epic))) << "a new frame draws it directly once again";

    faces.clear();
    faces.frame_budget = std::chrono::nanoseconds{0};  // no time at all: nothing is composed
    faces.begin_frame();
    render_card(backend(), normal);
    render_card(backend(), normal);
    EXPECT_FALSE(faces.contains(card_face_key(normal)));
    faces.frame_budget = kFaceFrameBudget;
}

TEST(CardNumbers, BoxesAndTypefacesFollowScaleAndBonus) {
    struct Case {
        const char* name;
        float scale;
        std::int64_t attack_bonus, debuff_bonus;
        CardNumber attack, debuff;
    };
    // Centre (0, 0), rotation 0, attack 3 and debuff 2 on a Normal card.
    const Case cases[] = {
        {"scale 1", 1.0f, 0, 0, {"3", {-120, -156, 50, 50}, "play-40"}, {"2", {70, -156, 50, 50}, "play-40"}},
        {"attack bonus",
         1.0f,
         1,
         0,
         {"4", {-117.5f, -163.5f, 65, 65}, "play-66"},
         {"2", {70, -156, 50, 50}, "play-40"}},
        {"debuff bonus",
         1.0f,
         0,
         -5,
         {"3", {-120, -156, 50, 50}, "play-40"},
         {"-3", {70, -156, 50, 50}, "play-40"}},
        {"debuff bonus shifts inwards",
         1.0f,
         0,
         2,
         {"3", {-120, -156, 50, 50}, "play-40"},
         {"4", {52.5f, -163.5f, 65, 65}, "play-66"}},
    };
    for (const auto& c : cases) {
        RenderCard drawn;
        drawn.scale = c.scale;
        drawn.card.attack = 3;
        drawn.card.debuff = 2;
        drawn.card.attack_bonus = c.attack_bonus;
        drawn.card.debuff_bonus = c.debuff_bonus;
        const CardNumbers numbers = card_numbers(drawn);
        EXPECT_EQ(numbers.attack.text, c.attack.text) << c.name;
        EXPECT_EQ(numbers.attack.font_key, c.attack.font_key) << c.name;
        EXPECT_EQ(numbers.debuff.text, c.debuff.text) << c.name;
        EXPECT_EQ(numbers.debuff.font_key, c.debuff.font_key) << c.name;
        for (const auto& [got, want] :
             {std::pair{numbers.attack.box, c.attack.box}, {numbers.debuff.box, c.debuff.box}}) {
            EXPECT_NEAR(got.x, want.x, 1e-3) << c.name;
            EXPECT_NEAR(got.y, want.y, 1e-3) << c.name;
            EXPECT_NEAR(got.width, want.width, 1e-3) << c.name;
        }
    }
    RenderCard small;
    small.scale = 0.45f;
    EXPECT_EQ(card_numbers(small).attack.font_key, "play-18");
}

}  // namespace
}  // namespace quillfen
