// The main menu scene in a real window with the real App: the wall's launches, rebuilds
// and empty catalogue, the drawn veil and header, and every button pressed with real
// input, the requests it causes read back from a socket pair.
#include "scenes/main_menu/main_menu_scene.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_faces.hpp"

#include "core/app/app.hpp"
#include "input_injection.hpp"
#include "match/pvp_scene.hpp"
#include "network/network_manager.hpp"
#include "protocol/bincode.hpp"
#include "protocol/frame_cutter.hpp"
#include "scenes/auth/auth_scene.hpp"
#include "scenes/inventory/inventory_scene.hpp"
#include "scenes/main_menu/background_wall.hpp"
#include "scenes/main_menu/menu_header.hpp"
#include "scenes/main_menu/menu_layout.hpp"
#include "scenes/market/market_scene.hpp"
#include "scenes/options/options_scene.hpp"
#include "scenes/wiki/wiki_scene.hpp"
#include "startup/startup.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"

namespace quillfen {
namespace {

using namespace main_menu;

using namespace std::chrono_literals;
using namespace app_state;

// Pictures the menu and its cards use, as the server's bundle would provide them.
constexpr const char* kBundleTextures[] = {"pvp_icon",    "coins", "loot_bag", "medal",    "item_cog",
                                           "item_sulfur", "coin",  "border",   "fire_imp", "ice_imp"};

Card catalogue_card(const char* id) {
    Card card;
    card.id = id;
    card.attack = 4;
    return card;
}

// Near-white pixels in [x0, x1) x [y0, y1): button titles, header texts.
int bright(const test::Pixels& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    // The rectangle is clamped to the image, so a caller may pass one that sticks out; an area
    // wholly outside counts 0.
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x)
            n += p.at(x, y).r > 200 && p.at(x, y).g > 200 && p.at(x, y).b > 200 ? 1 : 0;
    return n;
}

// Each test gets its own container, scenes and App, while the lent textures are shared by the
// whole suite. A test sets the App's state, renders the menu so that it notes input, and calls
// update so that it acts on it. What the menu sends can then be read back through sent(), once
// connect_network() has been called.
class MainMenuSceneTest : public test::GuiTest {
  protected:
    // Optional, so that the textures can be created after the base suite's set-up and released at
    // the suite's end instead of at static destruction.
    static inline std::optional<testing::LentTextures> textures_;

    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        textures_.emplace(kBundleTextures);
    }
    static void TearDownTestSuite() {
        textures_.reset();
        // The translations are global and outlive a test, so they are cleared here and again in
        // SetUp; otherwise the titles from english() would reach tests that expect bare keys.
        rl().translations.clear();
    }

    void SetUp() override {
        GuiTest::SetUp();
        services = ServiceContainer::create({"quillfen"});
        // Has to come before the get calls below, which look up what it registers. The App is
        // built last because it takes the scenes from the container, and is then registered there
        // itself.
        register_connection_and_scenes(services);
        network = services->get<NetworkManager>();
        menu = services->get<MainMenuScene>();
        app = std::make_shared<App>(services, client_scenes(*services));
        services->register_service(app);
        rl().translations.clear();
    }
    void TearDown() override {
        // peer_ is set only by connect_network(), so tests without a connection skip this. The
        // manager lets go of its descriptor before that is closed, so it can't go on using a
        // number the system may hand out again.
        if (peer_ >= 0) {
            network->detach();
            ::close(peer_);
            ::close(own_);
        }
        GuiTest::TearDown();
    }

    void fill_catalogue() {
        for (const char* id : {"fire_imp", "ice_imp"})
            app->catalogue.insert(id, catalogue_card(id));
    }
    // The online count is the same 42 that the tests pass to menu_layout, so the rows they compute
    // match the rows the scene draws.
    void set_state(AppState state) {
        app->alter_state([&](GlobalState& s) {
            s.app_state = state;
            s.online_count = 42;
        });
    }
    void all_stages_loaded() {
        app->alter_state([](GlobalState& s) {
            s.loaded_stages = {kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings};
        });
    }
    // Short English titles, as the bundle's translations give them.
    void english() {
        // Assigns the whole English table: a key not listed here, such as a description's, has no
        // English text.
        rl().translations["EN"] = {
            {"main_menu.pvp.title", "Play"},
            {"main_menu.market.title", "Market"},
            {"main_menu.inventory.title", "Bag"},
            {"main_menu.leaders.title", "Leaders"},
            {"main_menu.showroom.title", "Cards"},
            {"main_menu.options.title", "Options"},
            {"main_menu.quit.title", "Quit"},
            {"main_menu.pvp.vs_player.title", "Friend"},
            {"main_menu.pvp.vs_player_random.title", "Anyone"},
            {"main_menu.pvp.vs_bot.title", "Bot"},
        };
    }
    // Sends go to a socket pair; sent() reads back what arrived.
    void connect_network() {
        int fds[2];
        // A failed assertion leaves only this helper, not the calling test. Both descriptors are
        // then still -1, so TearDown closes nothing.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        own_ = fds[0];
        peer_ = fds[1];
        network->attach(own_);
    }
    std::vector<Packet> sent() {
        // Queued packets have to be written to the socket first, or the read below would miss
        // them.
        EXPECT_TRUE(network->flush());
        std::vector<Packet> packets;
        std::uint8_t chunk[4096];
        ssize_t n;
        // MSG_DONTWAIT makes recv return -1 once the socket is drained, which ends the loop; a
        // blocking read would hang in every case that sends nothing.
        while ((n = ::recv(peer_, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
            cutter_.feed(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(n)));
        // The result is stored in a member because get_if needs an object that outlives the
        // expression. The next cut overwrites it, so a frame's body is decoded before the loop
        // goes round. Any result other than a whole frame ends the loop, and one frame may hold
        // several packets.
        while (auto* frame = std::get_if<protocol::Frame>(&(cut_ = cutter_.next()))) {
            for (Packet& p : protocol::BinCode{}.decode(frame->body))
                packets.push_back(std::move(p));
        }
        return packets;
    }
    std::size_t leaving() {
        std::size_t n = 0;
        for (const RenderCard& card : menu->cards.snapshot())
            n += card.remove_when_finished ? 1 : 0;
        return n;
    }
    // The frame App hands the scene.
    SceneFrame scene_frame(float dt = 0.0f) { return make_scene_frame(*app, dt); }
    // A press and release on the point, then the update that acts on it.
    void press(Point point) {
        // The press and the release need a rendered frame each, because the menu reads the mouse
        // while drawing. The update then acts on the noted press, with a time step of 0 so that no
        // card flight advances.
        test::move_mouse(point.x, point.y);
        test::mouse_down();
        frame([&] { menu->render(scene_frame()); });
        test::mouse_up();
        frame([&] { menu->render(scene_frame()); });
        menu->update(scene_frame());
    }

    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<NetworkManager> network;
    std::shared_ptr<MainMenuScene> menu;
    std::shared_ptr<App> app;

  private:
    // -1 means not connected; TearDown relies on it.
    int own_ = -1;
    int peer_ = -1;
    // Kept between calls, so bytes of an unfinished frame are not lost from one sent() to the
    // next.
    protocol::FrameCutter cutter_;
    protocol::Cut cut_;
};

TEST_F(MainMenuSceneTest, ACardLeavesEveryThreeSecondsAndIsReplacedInTheSameUpdate) {
    fill_catalogue();
    menu->regenerate();
    const std::size_t full = wall_layout(rl().screen_size).slots.size();
    ASSERT_EQ(menu->cards.lock()->size(), full);

    // Moves the clock back instead of waiting. The 100 ms left before the three seconds are the
    // margin for a slow machine between this line and the update.
    menu->last_launch.assign(std::chrono::system_clock::now() - 2900ms);
    menu->update(scene_frame(0.0f));
    EXPECT_EQ(menu->cards.lock()->size(), full);
    EXPECT_EQ(leaving(), 0u);

    menu->last_launch.assign(std::chrono::system_clock::now() - 3000ms);
    menu->update(scene_frame(0.0f));
    // The launch restarts the clock at the present; the old value, three seconds back, would fail
    // this.
    EXPECT_GT(menu->last_launch.snapshot(), std::chrono::system_clock::now() - 1s);
    // The slot given up in this update has already gone to the newcomer, so none is left waiting.
    EXPECT_TRUE(menu->vacant_slots.lock()->empty());
    // One more than a full wall, because the leaving card stays in the list while it flies and its
    // replacement is already there.
    ASSERT_EQ(menu->cards.lock()->size(), full + 1);
    EXPECT_EQ(leaving(), 1u);
    Point slot;
    {
        // This variable ends with the block, so the cards are no longer held when the updates
        // below need them.
        const auto cards = menu->cards.lock();
        // Leaving cards are moved behind the staying ones before the newcomer is appended, so with
        // one launch they sit at full - 1 and full.
        const RenderCard& gone = (*cards)[full - 1];
        const RenderCard& coming = (*cards)[full];
        EXPECT_TRUE(gone.remove_when_finished) << "the leaving card is drawn after the others";
        EXPECT_FALSE(coming.remove_when_finished);
        // The update ran with a time step of 0, so the leaving card has not moved and its position
        // is still its slot. For the same reason the newcomer's position below is still its
        // starting point, which must lie beyond at least one screen edge.
        slot = gone.pos;
        EXPECT_EQ(coming.animation, Animation::way_to(Way{slot.x, slot.y, 0.0f, coming.scale}, 1.2f));
        EXPECT_EQ(coming.rotation, 270.0f);
        const Point from = coming.pos;
        EXPECT_TRUE(from.x < 0 || from.y < 0 || from.x > rl().screen_size.x || from.y > rl().screen_size.y);
    }

    int updates = 0;
    // The limit of 200 turns a card that never departs into a failed check instead of an endless
    // loop. Flights follow the given time step but launches follow the real clock, so these quick
    // updates normally finish long before another launch is due.
    while (menu->cards.lock()->size() > full && updates < 200) {
        menu->update(scene_frame(1.0f / 60.0f));
        ++updates;
    }
    EXPECT_EQ(menu->cards.lock()->size(), full);
    EXPECT_GE(updates, 60) << "both cards fly for about 1.2 s";
    // 1.2 s at 60 updates a second is 72, plus one for rounding. The lower bound is looser because
    // a flight may end early by snapping to its target.
    EXPECT_LE(updates, 73);
    EXPECT_EQ(leaving(), 0u);
    // The two flights take the same time over different distances, and a flight also ends
    // once it is within snapping distance: the leaving card's shorter flight can end a frame
    // before the newcomer lands.
    for (int extra = 0; extra < 3 && !menu->cards.lock()->back().animation.is_finished(); ++extra)
        menu->update(scene_frame(1.0f / 60.0f));
    // The newcomer is still last: dropping the departed card before it keeps the order of the
    // rest.
    const RenderCard arrived = menu->cards.lock()->back();
    EXPECT_TRUE(arrived.animation.is_finished());
    EXPECT_EQ(arrived.pos, slot);
    EXPECT_EQ(arrived.rotation, 0.0f);
}

TEST_F(MainMenuSceneTest, WallIsRebuiltForTheScreenAndWaitsForTheCatalogue) {
    all_stages_loaded();
    // With an empty catalogue there is nothing to draw from, yet the update must get through and
    // still set the launch clock.
    menu->update(scene_frame(1.0f / 60.0f));
    EXPECT_TRUE(menu->cards.lock()->empty()) << "no catalogue yet: no card, no failure";
    EXPECT_NE(menu->last_launch.snapshot(), std::chrono::system_clock::time_point{})
        << "the launch clock runs";
    EXPECT_EQ(MainMenuScene::get_random_card(*services, 1, 2), std::nullopt);

    fill_catalogue();
    menu->update(scene_frame(1.0f / 60.0f));
    // The number of slots for the fixture's screen. At 800 by 600, for example, cards are 144 by
    // 220.5, which makes 7 columns and 3 rows.
    EXPECT_EQ(menu->cards.lock()->size(), 21u) << "filled by the first update once cards exist";

    // A card in flight, then the screen changes size: a fresh grid of upright cards.
    menu->last_launch.assign({});
    // The epoch as last launch makes a card due at once, so this update puts one leaving card and
    // one newcomer in flight.
    menu->update(scene_frame(1.0f / 60.0f));
    ASSERT_EQ(leaving(), 1u);
    // Only the shared screen size changes and regenerate() is not called: the next update has to
    // notice the difference itself.
    rl().screen_size = Point{1280, 720};
    EXPECT_EQ(MainMenuScene::get_scale(), 0.5625f);
    menu->update(scene_frame(1.0f / 60.0f));
    const auto cards = menu->cards.lock();
    // Ten columns by four rows. The old cards, including the two in flight, must all be gone, or
    // the count would be higher.
    ASSERT_EQ(cards->size(), 40u);
    const auto slots = wall_layout(Point{1280, 720}).slots;
    for (std::size_t i = 0; i < cards->size(); ++i) {
        EXPECT_EQ((*cards)[i].pos, slots[i]);
        EXPECT_FALSE((*cards)[i].remove_when_finished);
        EXPECT_EQ((*cards)[i].scale, 0.5625f);
    }
}

TEST_F(MainMenuSceneTest, DrawsTheWallUnderTheVeilAndTheHeaderOnlyWithAProfile) {
    english();
    set_state(MainMenu{});
    const test::Pixels bare = draw([&] { menu->render(scene_frame()); });
    // A spot without a button, taken while the wall has no cards, so it gives the plain veil
    // colour that the walled picture is compared with further down.
    const Color veil = bare.at(700, 150);
    EXPECT_EQ(veil.a, bare.at(20, 20).a);
    EXPECT_EQ(bright(bare, 0, 0, 300, 40), 0) << "no profile: no header";
    EXPECT_GT(bright(bare, 322, 250, 460, 320), 50) << "the play button";
    EXPECT_GT(bright(bare, 322, 320, 460, 350), 10) << "the online count under it";

    auto profile = std::make_shared<PlayerProfile>();
    // A negative amount, to show that the sign reaches the header text.
    profile->gold = -1250;
    profile->public_.rating = 1200;
    profile->public_.name = "Tester";
    app->profile.assign(profile);
    const test::Pixels with_header = draw([&] { menu->render(scene_frame()); });
    EXPECT_GT(bright(with_header, 40, 10, 300, 35), 50);
    // The texts and pictures are checked on the header's entity list, by position, since pixels
    // can only show that something bright was drawn.
    const auto entities = header_entities(*profile, 0);
    ASSERT_EQ(entities.size(), 9u);
    EXPECT_EQ(std::get<GuiText>(entities[2].value).text, "-1250");
    EXPECT_EQ(std::get<GuiText>(entities[6].value).text, "1200");
    EXPECT_EQ(std::get<GuiText>(entities[8].value).text, "| Tester");
    EXPECT_EQ(std::get<GuiEntity::Texture>(entities[0].value).name, "coin");
    EXPECT_EQ(std::get<GuiEntity::Texture>(entities[4].value).name, "medal");

    fill_catalogue();
    menu->regenerate();
    // Frames as the frame loop runs them compose the wall's faces outside the test's target.
    for (int i = 0; i < 30; ++i) {
        card_faces().cache.begin_frame();
        frame([&] { menu->render(scene_frame()); });
    }
    const test::Pixels walled = draw([&] { menu->render(scene_frame()); });
    // Every fourth pixel each way gives 55 by 50, or 2750 samples. More than 100 must differ from
    // the bare veil, which leaves room for gaps and dark parts of the cards.
    int differs = 0;
    for (int y = 380; y < 600; y += 4)
        for (int x = 600; x < 800; x += 4)
            differs += walled.at(x, y).r != veil.r || walled.at(x, y).g != veil.g ? 1 : 0;
    EXPECT_GT(differs, 100) << "the cards show through the veil";
    // No pixel there may be near white, so the veil has to darken even the lightest parts of the
    // card faces.
    EXPECT_EQ(bright(walled, 600, 380, 800, 600), 0) << "dimmed by the veil";
}

// No translations and no profile: every list shows each of its buttons (titled by their
// keys) where the layout puts it, over the veil, and no header.
TEST_F(MainMenuSceneTest, EveryStateDrawsWithoutTranslationsOrProfile) {
    // A precondition: with a profile the header would be drawn and the check of the top 40 pixels
    // would fail.
    ASSERT_EQ(app->profile.snapshot(), nullptr);
    // The keys are long titles: a screen wide enough that none runs into its edge.
    rl().screen_size = Point{1920.0f, 1200.0f};
    test::move_mouse(790.0f, 100.0f);  // no button is hovered
    for (const AppState& state :
         {AppState{MainMenu{}}, AppState{PvpSelect{}}, AppState{BotDifficultySelect{}},
          AppState{BotDeckTypeSelect{Rarity::Epic}}}) {
        SCOPED_TRACE(app_state_text(state));
        set_state(state);
        frame([&] { menu->render(scene_frame()); });  // lays out the texts outside the test's target
        const test::Pixels shown = draw([&] { menu->render(scene_frame()); });
        EXPECT_GT(shown.at(20, 200).a, 0) << "the veil covers the screen";
        EXPECT_EQ(bright(shown, 0, 0, shown.width, 40), 0) << "no profile: no header";
        // Computed with the count that set_state stored, so these are the places where the scene
        // put its buttons.
        const std::vector<MenuRow> rows = menu_layout(state, 42);
        ASSERT_FALSE(rows.empty());
        std::size_t checked = 0;
        for (const MenuRow& row : rows) {
            const int x = static_cast<int>(row.button_at.x);
            const int y = static_cast<int>(row.button_at.y);
            // The layout follows the enlarged screen, but the picture may be lower than that. A
            // row that runs past its bottom edge is skipped, as its title could not be seen in
            // full.
            if (y + static_cast<int>(kMenuRowHeight) > shown.height)
                continue;
            EXPECT_GT(bright(shown, x, y, x + 200, y + static_cast<int>(kMenuRowHeight)), 50)
                << row.entry.title_key << "'s title";
            // The loop below reads pixels without clamping, so the description has to end inside
            // the picture.
            if (row.entry.description &&
                row.description_at.y + row.description_height <= static_cast<float>(shown.height)) {
                // Smaller and dimmer than a title, still far lighter than the veil.
                const int dx = static_cast<int>(row.description_at.x);
                const int dy = static_cast<int>(row.description_at.y);
                int lit = 0;
                for (int py = dy; py < dy + static_cast<int>(row.description_height); ++py)
                    for (int px = dx; px < dx + 200; ++px)
                        lit += shown.at(px, py).r > 120 && shown.at(px, py).g > 120 ? 1 : 0;
                EXPECT_GT(lit, 20) << row.entry.title_key << "'s description";
            }
            ++checked;
        }
        // Guards against a pass in which nearly every row was skipped: a list of seven needs at
        // least three checked rows, a list of two would need both.
        EXPECT_GE(checked, std::min<std::size_t>(rows.size(), 3)) << "most rows lie inside the target";
    }
}

// One button press and what must follow. The row is an index into the layout of the starting
// state. Without a deck value there is no inventory at all; otherwise it is the number of cards in
// the deck. An empty error or request means that none may appear.
struct PressCase {
    AppState from;
    std::size_t row;
    std::optional<std::uint64_t> deck;
    AppState to;
    std::optional<std::string> error;
    std::optional<Packet> request;
};

TEST_F(MainMenuSceneTest, ButtonsGoThroughAppAlterState) {
    english();
    fill_catalogue();
    connect_network();
    // Opening the game selection depends on the deck: 32 cards pass, 31 leave the player in the
    // menu with an error, and a missing inventory is let through. The leaderboard button is the
    // one that sends a request without changing state. A chosen bot difficulty travels inside the
    // state as a rarity, from the deck type list into the search and its request.
    const PressCase cases[] = {
        {MainMenu{}, 0, std::nullopt, PvpSelect{}, std::nullopt, std::nullopt},
        {MainMenu{}, 0, 32, PvpSelect{}, std::nullopt, std::nullopt},
        {MainMenu{}, 0, 31, MainMenu{}, "error.deck_invalid", std::nullopt},
        {MainMenu{}, 1, std::nullopt, Market{}, std::nullopt,
         Packet{
             packet::MarketRequest{MarketFilter{0, MarketSort::NoSort, SortDirection::Desc, std::nullopt}}}},
        {MainMenu{}, 2, std::nullopt, Inventory{}, std::nullopt, std::nullopt},
        {MainMenu{}, 3, std::nullopt, MainMenu{}, std::nullopt, Packet{packet::LeaderBoardRequest{}}},
        {MainMenu{}, 4, std::nullopt, Wiki{}, std::nullopt, std::nullopt},
        {MainMenu{}, 5, std::nullopt, Options{}, std::nullopt, std::nullopt},
        {MainMenu{}, 6, std::nullopt, Quit{}, std::nullopt, std::nullopt},
        {PvpSelect{}, 0, 32, SearchGame{}, std::nullopt, Packet{packet::GameRequest{}}},
        {PvpSelect{}, 1, 32, SearchRandomGame{}, std::nullopt, Packet{packet::GameRandomRequest{}}},
        {PvpSelect{}, 2, 32, BotDifficultySelect{}, std::nullopt, std::nullopt},
        {PvpSelect{}, 3, 32, MainMenu{}, std::nullopt, std::nullopt},
        {BotDifficultySelect{}, 2, std::nullopt, BotDeckTypeSelect{Rarity::Epic}, std::nullopt, std::nullopt},
        {BotDifficultySelect{}, 3, std::nullopt, BotDeckTypeSelect{Rarity::Legendary}, std::nullopt,
         std::nullopt},
        {BotDifficultySelect{}, 4, std::nullopt, PvpSelect{}, std::nullopt, std::nullopt},
        {BotDeckTypeSelect{Rarity::Epic}, 1, std::nullopt, SearchRandomBotGame{Rarity::Epic}, std::nullopt,
         Packet{packet::GameRandomBotRequest{Rarity::Epic}}},
        {BotDeckTypeSelect{Rarity::Rare}, 0, std::nullopt, SearchBotGame{Rarity::Rare}, std::nullopt,
         Packet{packet::GameBotRequest{Rarity::Rare}}},
        {BotDeckTypeSelect{Rarity::Normal}, 2, std::nullopt, BotDifficultySelect{}, std::nullopt,
         std::nullopt},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(app_state_text(c.from) + " row " + std::to_string(c.row));
        // The cases share one App, so the deck of the case before must go; the 31-card deck would
        // otherwise still be there in the cases that expect no inventory.
        app->inventory.lock()->reset();
        if (c.deck) {
            PlayerInventory inventory;
            // A deck maps a card and its rarity to a number of copies, so one entry is enough to
            // set the deck's size.
            inventory.deck.map[{"fire_imp", Rarity::Normal}] = *c.deck;
            app->set_inventory(inventory);
            ASSERT_TRUE(app->inventory.lock()->has_value());
        }
        app->alter_state([&](GlobalState& s) {
            s.app_state = c.from;
            // Clears the error of an earlier case, which would otherwise be taken for this one's.
            s.error.reset();
            s.online_count = 42;
        });
        const auto rows = menu_layout(c.from, 42);
        // Stops before rows[c.row] could read past the end of a shorter list.
        ASSERT_LT(c.row, rows.size());
        press(menu_click_point(rows[c.row]));
        const GlobalState after = app->get_state();
        EXPECT_EQ(after.app_state, c.to) << app_state_text(after.app_state);
        EXPECT_EQ(after.error, c.error);
        // Read in every case, even when nothing is expected, so a stray packet is reported where
        // it was sent and not in the next case.
        const std::vector<Packet> packets = sent();
        if (c.request) {
            // Compares the whole list, so a second packet fails the case as well as a wrong one.
            EXPECT_EQ(packets, std::vector<Packet>{*c.request});
        } else {
            EXPECT_TRUE(packets.empty()) << protocol::packet_list_text(packets);
        }
    }
}

// A press the drawing noted is acted on by the menu's next update; when another scene takes
// over first (here the options, as a server's change could), the press is void and does
// not fire on the way back.
TEST_F(MainMenuSceneTest, APressNoUpdateActedOnIsVoidOnceTheMenuIsLeft) {
    network->connected = true;  // App's update keeps the state it is given
    set_state(MainMenu{});
    // Makes the menu the App's current scene, so that the later change to the options really
    // counts as leaving it.
    app->update(1.0f / 60.0f);  // the menu is the scene shown
    // The last button quits, so a press that survived would show plainly as the Quit state at the
    // end.
    const Point quit = menu_click_point(menu_layout(MainMenu{}, 42).back());
    test::move_mouse(quit.x, quit.y);
    test::mouse_down();
    // Rendering alone, without the menu's update, leaves the click noted but not acted on; press()
    // can't be used here because it ends with that update.
    frame([&] { menu->render(scene_frame()); });
    test::mouse_up();
    frame([&] { menu->render(scene_frame()); });

    set_state(Options{});
    // The App changes scenes in its update, not in set_state, so without this call the menu would
    // never learn that it was left.
    app->update(1.0f / 60.0f);
    set_state(MainMenu{});
    // This is the update that would act on a press still pending and turn the state into Quit.
    menu->update(scene_frame());
    EXPECT_EQ(app->get_state().app_state, AppState{MainMenu{}}) << app_state_text(app->get_state().app_state);
}

}  // namespace
}  // namespace quillfen
