/*
 * Exercises the texture, translation and sound tables of the backend that the WindowTest fixture
 * supplies, by editing those maps directly and then calling the lookups that read them. A miss has
 * a quiet fallback: a texture becomes a shared placeholder with an error record, a translation
 * becomes its own key, a sound becomes silence. Painted results are checked through draw, which
 * returns the pixels the lambda left, and messages through log_text. The mipmap test builds an
 * RlBackend of its own, because it has to step through the loading frames from the start.
 */
#include "toolkit/rl_backend.hpp"

#include <gtest/gtest.h>

#include "toolkit/main_thread.hpp"
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::WindowTest;

// The bundle's textures come from the server: one it lacks is drawn as a plain panel and
// reported once per name, never an exit.
TEST_F(WindowTest, ATextureNotLoadedIsThePlainPlaceholderReportedOncePerName) {
    // Names already reported are remembered in this set. Without the clear, a name that was missed
    // earlier would write no new record and the search of the log below could fail.
    backend().missing_reported.clear();
    const Texture2D back = backend().get_static_tex("card_back");
    ASSERT_NE(back.id, 0u);
    EXPECT_EQ(backend().get_static_tex("kind_orc").id, back.id);
    EXPECT_EQ(backend().get_static_tex("card_back").id, back.id);
    // A miss here looks up item_unknown in place of item_wood. That name is missing too, so the
    // placeholder comes back and the record names item_unknown.
    EXPECT_EQ(backend().get_static_tex_or("item_wood").id, back.id) << "no item_unknown either";
    EXPECT_EQ(backend().get_static_tex_or("cursor").id, backend().get_static_tex("cursor").id);
    const test::Pixels drawn = draw([&] {
        backend().render_tex(backend().get_static_tex("coin"), Rect{10, 10, 48, 48}, Point{}, false, 0.0f);
    });
    const Color c = drawn.at(30, 30);
    EXPECT_EQ(
        (std::array<int, 4>{c.r, c.g, c.b, c.a}),
        (std::array<int, 4>{palette::kPlaceholder.r, palette::kPlaceholder.g, palette::kPlaceholder.b, 255}));
    // The right and bottom edges are one past the last inked pixel: 10 + 48 = 58.
    EXPECT_EQ(drawn.ink_box(), (std::array<int, 4>{10, 10, 58, 58}));
    const std::string log = log_text();
    for (const char* name : {"card_back", "kind_orc", "item_unknown", "coin"}) {
        const std::string record = std::string("ERROR client::renderer] Texture ") + name + " not found";
        // card_back is looked up twice above, so its record would appear twice if reported names
        // were not remembered. When nothing is found, first + 1 wraps round to 0 and the second
        // search simply starts at the beginning.
        const auto first = log.find(record);
        EXPECT_NE(first, std::string::npos) << name << "\n" << log;
        EXPECT_EQ(log.find(record, first + 1), std::string::npos) << name << ": once";
    }
    EXPECT_EQ(log.find("item_wood not found"), std::string::npos)
        << "the fallback is asked for, not the name";
}

TEST_F(WindowTest, BuiltInImagesAreLoadedWithTheirSizes) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"cursor", 48, 48},         {"gui", 128, 128},          {"card_icon_normal", 64, 64},
        {"card_icon_rare", 64, 64}, {"card_icon_epic", 64, 64}, {"card_icon_legendary", 64, 64},
    };
    EXPECT_EQ(backend().static_textures.size(), std::size(cases));
    for (const auto& c : cases) {
        const Texture2D texture = backend().get_static_tex(c.name);
        // The placeholder has a non-zero id as well, so the id alone does not prove that the named
        // image was loaded; the sizes are needed too.
        EXPECT_NE(texture.id, 0u) << c.name;
        EXPECT_EQ(texture.width, c.width) << c.name;
        EXPECT_EQ(texture.height, c.height) << c.name;
    }
}

TEST_F(WindowTest, CardIconsAreDrawnInTheRarityColours) {
    const Color want[] = {{57, 57, 66, 255}, {0, 112, 221, 255}, {163, 53, 238, 255}, {255, 128, 0, 255}};
    const char* names[] = {"card_icon_normal", "card_icon_rare", "card_icon_epic", "card_icon_legendary"};
    // The two arrays are parallel, so their order must match. An icon is 64 by 64 and drawn
    // unscaled at the origin, which puts its middle at (32, 32).
    for (int i = 0; i < 4; ++i) {
        const auto pixels = draw([&] { DrawTexture(backend().get_static_tex(names[i]), 0, 0, WHITE); });
        const Color centre = pixels.at(32, 32);
        EXPECT_EQ(centre.r, want[i].r) << names[i];
        EXPECT_EQ(centre.g, want[i].g) << names[i];
        EXPECT_EQ(centre.b, want[i].b) << names[i];
        EXPECT_EQ(pixels.at(1, 1).a, 0) << names[i] << ": corners are transparent";
    }
}

TEST_F(WindowTest, FallbackTextureAndUndecodableBytes) {
    const Texture2D gui = backend().get_static_tex("gui");
    // The entry borrows the handle of gui. It is erased below without unloading, since gui still
    // uses the same texture.
    backend().static_textures.emplace("item_unknown", gui);
    EXPECT_EQ(backend().get_static_tex_or("item_wood").id, gui.id);
    EXPECT_EQ(backend().get_static_tex_or("cursor").id, backend().get_static_tex("cursor").id);
    backend().static_textures.erase("item_unknown");

    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(backend().load_static_tex("broken", junk).id, 0u);
    EXPECT_NE(log_text().find("Texture broken is not a readable PNG image"), std::string::npos);
}

TEST_F(WindowTest, LoadMinimumTexReplacesBundleTexturesOfTheSameName) {
    // An empty texture has width 0, so the 48 checked below can only come from the reload.
    backend().static_textures["cursor"] = Texture2D{};
    backend().load_minimum_tex();
    EXPECT_EQ(backend().get_static_tex("cursor").width, 48);
    EXPECT_NE(log_text().find("<< cursor"), std::string::npos);
}

// Start-up uploads the built-in images without their mipmap chains; the frames after
// the first generate them, one a frame, and skip an image replaced since.
TEST_F(WindowTest, BuiltinImagesGetTheirMipmapChainsAfterTheFirstFrame) {
    RlBackend scratch{Point{test::kWidth, test::kHeight}};
    // With Later, the six images are uploaded with a single level each and their names wait in
    // pending_mipmaps.
    scratch.load_minimum_tex(MipmapChain::Later);
    ASSERT_EQ(scratch.pending_mipmaps.size(), 6u);
    for (const auto& [name, texture] : scratch.static_textures) {
        EXPECT_EQ(texture.mipmaps, 1) << name;
    }
    // One frame: it is begun first, then loading advances by a step. Over the two calls below the
    // queue goes from 6 to 6 to 5.
    const auto next_frame = [&] {
        scratch.gui_begin_frame();
        scratch.advance_loading();
    };
    next_frame();
    EXPECT_EQ(scratch.pending_mipmaps.size(), 6u) << "the first frame generates none";
    next_frame();
    EXPECT_EQ(scratch.pending_mipmaps.size(), 5u);
    EXPECT_GT(scratch.get_static_tex("cursor").mipmaps, 1);
    EXPECT_EQ(scratch.get_static_tex("gui").mipmaps, 1);

    // The map entry is about to be overwritten, so this copy is the only handle left to unload the
    // old texture with.
    const Texture2D replaced = scratch.get_static_tex("card_icon_rare");
    scratch.static_textures["card_icon_rare"] = Texture2D{};
    // Drains the rest of the queue in one call, without further frames.
    scratch.finish_loading();
    EXPECT_TRUE(scratch.pending_mipmaps.empty());
    EXPECT_EQ(scratch.get_static_tex("card_icon_rare").id, 0u) << "a replaced image is left alone";
    for (const char* name : {"gui", "card_icon_normal", "card_icon_epic", "card_icon_legendary"}) {
        EXPECT_GT(scratch.get_static_tex(name).mipmaps, 1) << name;
    }
    UnloadTexture(replaced);
    for (auto& [name, texture] : scratch.static_textures) {
        if (texture.id != 0) {
            UnloadTexture(texture);
        }
    }
}

TEST_F(WindowTest, TranslationFallsBackToTheKey) {
    EXPECT_EQ(backend().trans("game.searching"), "game.searching");
    // A text in another language must not be picked up: the key still comes back until the EN
    // table has an entry.
    backend().translations["RU"]["game.searching"] = "Поиск";
    EXPECT_EQ(backend().trans("game.searching"), "game.searching");
    backend().translations["EN"]["game.searching"] = "Searching";
    EXPECT_EQ(backend().trans("game.searching"), "Searching");
    EXPECT_EQ(backend().trans("game.other"), "game.other");
    backend().translations.clear();
}

TEST_F(WindowTest, UnknownSoundPlaysNothingAndAddsNoEntry) {
    // Indexing a map with operator[] inserts an empty entry on a miss; the size and the key are
    // both checked to rule that out.
    const std::size_t before = backend().sounds.size();
    backend().play_sound("gui_click", 1.0f);
    EXPECT_FALSE(backend().sounds.contains("gui_click"));
    EXPECT_EQ(backend().sounds.size(), before);
}

}  // namespace
}  // namespace quillfen
