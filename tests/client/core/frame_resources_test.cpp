// What the frame loop keeps sound across frames, in a real window: the cursor picture
// before and after the bundle brings its pictures, a scene's windows closed when the scene
// changes, a reloaded bundle releasing what it replaces, the bundle loaded from the place
// the connection saved it, and a window size written to "cfg" once it has settled.
#include <cstdint>
#include <string>
#include <vector>

#include <GL/gl.h>  // glIsTexture
#include <gtest/gtest.h>
#include <raylib.h>

#include "cards/card_faces.hpp"  // the face store
#include "core/app/app.hpp"
#include "core/files/assets_bundle.hpp"
#include "core/overlays/cursor.hpp"
#include "core/overlays/leaderboard_window.hpp"
#include "core/overlays/scene_windows.hpp"
#include "core/scene_inboxes.hpp"
#include "network/client_services.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::WindowTest;

std::vector<std::uint8_t> png_bytes(Color color) {
    Image image = GenImageColor(4, 4, color);
    int size = 0;
    unsigned char* data = ExportImageToMemory(image, ".png", &size);
    std::vector<std::uint8_t> bytes(data, data + size);
    MemFree(data);
    UnloadImage(image);
    return bytes;
}

Texture2D small_texture() {
    Image image = GenImageColor(4, 4, RED);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

using CursorTest = WindowTest;

TEST_F(CursorTest, BuiltInPictureStandsInUntilTheBundleBringsItsOwn) {
    RlBackend& rl = backend();
    rl.static_textures.erase("cursor_active");
    rl.static_textures.erase("cursor_pick");
    for (const std::uint8_t value : {0, 1, 2, 7}) {
        const CursorPicture picture = cursor_picture(rl, value);
        EXPECT_EQ(picture.texture, "cursor") << int{value};
        EXPECT_FALSE(picture.select_shader) << int{value};
    }
    rl.static_textures["cursor_active"] = rl.get_static_tex("cursor");
    rl.static_textures["cursor_pick"] = rl.get_static_tex("cursor");
    EXPECT_EQ(cursor_picture(rl, 1).texture, "cursor_active");
    EXPECT_TRUE(cursor_picture(rl, 1).select_shader);
    EXPECT_EQ(cursor_picture(rl, 2).texture, "cursor_pick");
    EXPECT_EQ(cursor_picture(rl, 0).texture, "cursor");

    // Drawing the active cursor without the bundle does not stop the process.
    rl.static_textures.erase("cursor_active");
    rl.cursor = 1;
    const auto pixels = draw([&] { render_cursor(rl); });
    EXPECT_GT(pixels.ink(), 0);
    rl.cursor = 0;
}

using SceneWindowsTest = WindowTest;

TEST_F(SceneWindowsTest, ChangeOfSceneClosesTheScenesWindowsAndKeepsAppsOwn) {
    RlBackend& rl = backend();
    rl.windows.clear();
    rl.gui_layer = 0;
    const Rect rect{100.0f, 100.0f, 300.0f, 200.0f};
    rl.gui_create_window("inventory_upgrade_card", Animation{}, rect, true, false, false, "Upgrade",
                         kWindowModal);
    rl.gui_create_window("pvp_chat", Animation{}, rect, false, true, true, std::nullopt, 0);
    rl.gui_create_window("warning", Animation{}, rect, true, false, false, std::nullopt, kWindowModal);
    rl.gui_create_window("app_leaders", Animation{}, rect, true, false, true, "Leaders", kWindowModal);
    ASSERT_EQ(rl.gui_modal_count(), 3u);

    close_scene_windows(rl);

    EXPECT_FALSE(rl.gui_has_window("inventory_upgrade_card"));
    EXPECT_FALSE(rl.gui_has_window("pvp_chat"));
    EXPECT_TRUE(rl.gui_has_window("warning"));
    EXPECT_TRUE(rl.gui_has_window("app_leaders"));
    EXPECT_EQ(rl.gui_modal_count(), 2u);
    EXPECT_EQ(rl.gui_layer, 2u);
    rl.windows.clear();
    rl.gui_layer = 0;
}

// A server-driven change of state while the upgrade window is open: the window's card
// goes with its scene, so a late answer or the next visit finds it closed.
TEST_F(SceneWindowsTest, LeavingTheInventoryClosesItsUpgradeWindow) {
    testing::ClientServices s;
    s.network->connected = true;
    s.app->alter_state([](GlobalState& g) {
        g.app_state = app_state::Inventory{};
        g.loaded_stages = {kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings};
    });
    s.app->update(0.0f);
    auto inbox = s.services->get<InventoryInbox>();
    inbox->upgrade_card.assign(RenderCard{Id{"u"}, Card{}});
    inbox->upgrade_amount.assign(40);
    s.app->update(0.0f);
    EXPECT_TRUE(inbox->upgrade_card.snapshot().has_value()) << "open while its scene is shown";

    s.app->set_app_state(app_state::Pvp{});  // GameFound
    s.app->update(0.0f);
    EXPECT_FALSE(inbox->upgrade_card.snapshot().has_value());
    EXPECT_EQ(inbox->upgrade_amount.snapshot(), 0);
}

using LeaderboardTest = test::GuiTest;

// An empty leaderboard answer while the window is open: the window is no longer drawn, and
// from the next frame on the scene's buttons work again.
TEST_F(LeaderboardTest, EmptyAnswerWhileOpenLeavesTheSceneLive) {
    std::vector<LeaderRow> rows;
    RlBackend& rl = backend();
    const bool had_medal = rl.static_textures.contains("medal");
    if (!had_medal)
        rl.static_textures["medal"] = rl.get_static_tex("cursor");
    rows = {{0, "Ann", 1500}};
    const auto scene_then_overlays = [&] {
        const GuiDraw drawn = draw_button(10, 100);
        render_leaderboard_window(rl, rows);
        return drawn;
    };
    frame(scene_then_overlays);  // the window opens above the scene
    EXPECT_FALSE(click(20, 120, scene_then_overlays).result.clicked()) << "behind the leaderboard";
    ASSERT_TRUE(rl.gui_has_window(std::string{kLeadersWindow}));

    rows.clear();  // LeaderBoardResponse without rows
    frame(scene_then_overlays);
    EXPECT_TRUE(click(20, 120, scene_then_overlays).result.clicked());
    EXPECT_EQ(rl.gui_layer, 0u);

    rows = {{0, "Bo", 1400}};  // the next answer shows it again
    frame(scene_then_overlays);
    EXPECT_EQ(rl.gui_layer, 1u);
    EXPECT_FALSE(click(20, 120, scene_then_overlays).result.clicked());
    rl.gui_close_window(std::string{kLeadersWindow});
    if (!had_medal)
        rl.static_textures.erase("medal");
}

using BundleTest = WindowTest;

TEST_F(BundleTest, UnloadingReleasesTexturesAndCardFaces) {
    RlBackend& rl = backend();
    const Texture2D art = small_texture();
    const Texture2D face = small_texture();
    rl.static_textures["art"] = art;
    card_faces().cache.insert("_card_art_normal", CardFace{face, false});
    ASSERT_TRUE(glIsTexture(art.id));

    unload_bundle_resources(rl);

    EXPECT_FALSE(glIsTexture(art.id));
    EXPECT_FALSE(glIsTexture(face.id));
    EXPECT_TRUE(rl.static_textures.empty());
    EXPECT_TRUE(card_faces().cache.empty());
    EXPECT_EQ(card_faces().cache.bytes(), 0u);
    rl.load_minimum_tex();
}

TEST_F(BundleTest, ReloadReplacesEverythingAndRestoresTheBuiltInImages) {
    RlBackend& rl = backend();
    AssetsFile first;
    first.textures = {{"bg_wood_dark", png_bytes(BROWN)}, {"fireball", png_bytes(ORANGE)}};
    first.sounds = {{"gui_fail", {1, 2, 3}}};
    first.translations.map[GuiLang::EN] = {{"game.searching", "Searching"}};
    install_bundle(rl, first);
    EXPECT_TRUE(rl.static_textures.contains("fireball"));
    EXPECT_TRUE(rl.static_textures.contains("cursor"));
    EXPECT_TRUE(rl.sounds.empty());  // the bytes are no sound: skipped
    EXPECT_EQ(rl.trans("game.searching"), "Searching");
    EXPECT_NE(test::WindowTest::log_text().find("Sound gui_fail does not decode"), std::string::npos);

    card_faces().cache.insert("_card_x_rare", CardFace{small_texture(), false});

    AssetsFile second;
    second.textures = {{"bg_wood_dark", png_bytes(DARKBROWN)}};
    install_bundle(rl, second);
    EXPECT_FALSE(rl.static_textures.contains("fireball"));
    EXPECT_TRUE(rl.static_textures.contains("bg_wood_dark"));
    EXPECT_TRUE(rl.static_textures.contains("cursor"));
    EXPECT_TRUE(card_faces().cache.empty());
    EXPECT_EQ(card_faces().cache.bytes(), 0u);
    EXPECT_EQ(rl.trans("game.searching"), "game.searching");
    EXPECT_NE(rl.static_textures.at("bg_wood_dark").id, 0u);
}

TEST_F(BundleTest, TheFrameLoopLoadsTheBundleFromWhereTheConnectionSavedIt) {
    testing::ClientServices s;
    AssetsFile bundle;
    bundle.textures = {{"fireball", png_bytes(ORANGE)}};
    s.network->on_server_message(Packet{packet::InitResponse{InitResponseMessage{bundle, 77}}});
    ASSERT_TRUE(s.app->get_state().load_assets);

    RlBackend& rl = backend();
    load_assets_bundle(s.app->files.assets, s.app->catalogue, rl);
    EXPECT_TRUE(rl.static_textures.contains("fireball"));
    install_bundle(rl, AssetsFile{});
}

using ResizeTest = WindowTest;

std::size_t cfg_writes(const std::string& records) {
    std::size_t count = 0;
    for (auto at = records.find("Write local cfg"); at != std::string::npos;
         at = records.find("Write local cfg", at + 1))
        ++count;
    return count;
}

TEST_F(ResizeTest, ADragWritesCfgOnceTheSizeHasSettledAndExitWritesWhatIsPending) {
    testing::ClientServices s;
    RlBackend& rl = backend();
    const Point shown = rl.screen_size;
    constexpr float kFrame = 1.0f / 60.0f;
    // A drag: every frame finds the window at another size than the frame before.
    for (int i = 0; i < 20; ++i) {
        rl.screen_size = {shown.x - 20.0f + static_cast<float>(i), shown.y};
        s.app->update(kFrame);
    }
    EXPECT_EQ(cfg_writes(s.dir.records()), 0u);
    EXPECT_EQ(s.app->get_local_config().window, shown);
    // Half a second without a change writes it once.
    for (int i = 0; i < 40; ++i)
        s.app->update(kFrame);
    EXPECT_EQ(cfg_writes(s.dir.records()), 1u);
    EXPECT_EQ(read_local_config(s.app->files.config).window, shown);
    // A size not yet settled when the client closes is written on the way out, once.
    rl.screen_size = {shown.x + 5.0f, shown.y};
    s.app->update(kFrame);
    s.app->save_window_size();
    s.app->save_window_size();
    EXPECT_EQ(cfg_writes(s.dir.records()), 2u);
}

// Live GL textures with names up to a bound well above any this process made.
int live_textures() {
    int n = 0;
    for (unsigned id = 1; id < 4096; ++id)
        n += glIsTexture(id) ? 1 : 0;
    return n;
}

TEST_F(BundleTest, TexturesReplacedByNameAreUnloaded) {
    RlBackend& rl = backend();
    unload_bundle_resources(rl);
    const int others = live_textures();  // typefaces and the like
    AssetsFile bundle;
    // A repeated name, and a bundle image under a built-in image's name.
    bundle.textures = {
        {"fireball", png_bytes(ORANGE)}, {"fireball", png_bytes(RED)}, {"cursor", png_bytes(RED)}};
    install_bundle(rl, bundle);
    EXPECT_EQ(rl.get_static_tex("cursor").width, 48) << "the built-in image wins";
    EXPECT_EQ(live_textures(), others + static_cast<int>(rl.static_textures.size()))
        << "every texture that was replaced is unloaded";
    unload_bundle_resources(rl);
    rl.load_minimum_tex();
}

}  // namespace
}  // namespace quillfen
