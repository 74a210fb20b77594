// The inventory scene and its panels in a real window with the real App: key C in the card
// panel and on the deck, the filter, drag and drop both ways, the clear-deck confirmation,
// the upgrade window's amounts, and a missing profile; what is sent read back from a
// socket pair.
#include "scenes/inventory/inventory_scene.hpp"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "core/app/app.hpp"
#include "core/app_harness.hpp"
#include "core/scene_inboxes.hpp"
#include "input_injection.hpp"
#include "scenes/inventory/craft_section.hpp"
#include "scenes/inventory/inventory_layout.hpp"
#include "scenes/inventory/upgrade_window.hpp"
#include "scenes/panels/card_panel.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "scenes/panels/scene_outbox.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"

namespace quillfen {
namespace {

using namespace inventory;

constexpr const char* kTextures[] = {"coin",      "upgrade", "arrow", "border", "bg_wood_dark",
                                     "card_back", "knight",  "orc",   "dragon"};

class InventorySceneTest : public test::GuiTest {
  protected:
    static inline std::optional<testing::LentTextures> textures_;

    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        textures_.emplace(kTextures);
    }
    static void TearDownTestSuite() { textures_.reset(); }

    void SetUp() override {
        GuiTest::SetUp();
        h.app->catalogue.insert("orc", testing::catalogue_card("orc", 2, "Orc"));
        h.app->catalogue.insert("dragon", testing::catalogue_card("dragon", 4, "Red Dragon"));
        PlayerInventory inv;
        inv.id = "inv";
        inv.deck.map[{"knight", Rarity::Normal}] = 2;
        inv.cards.map[{"orc", Rarity::Normal}] = 3;
        inv.cards.map[{"dragon", Rarity::Epic}] = 1;
        h.app->set_inventory(std::move(inv));
        scene = h.services->get<InventoryScene>();
        h.sent();
    }

    // The drawing of one frame alone, without the update that follows it.
    void draw_only() {
        frame([&] { scene->render(make_scene_frame(*h.app, 1.0f / 60.0f)); });
    }
    // One frame of the scene: its drawing, then the update that acts on what it noted.
    void draw() {
        frame([&] { scene->render(make_scene_frame(*h.app, 1.0f / 60.0f)); });
        scene->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    }
    // The top of the deck grid and the collection on an unscrolled page.
    float top() const { return deck_top(craft_grid_layout(0, Point{}, rl().screen_size.x).acc); }
    // A point on the shown-th row of the collection.
    Point row(std::size_t shown) const {
        const Rect r = card_row_box(Point{kCollectionX, top()}, shown);
        return Point{r.x + 150.0f, r.y + 30.0f};
    }
    void tap_key(int key) {
        test::key_down(key);
        draw();
        test::key_up(key);
        draw();
    }
    // The first row of the collection picked up, carried into the deck area (the held card
    // follows the mouse there) and released.
    void drag_first_row_to_deck() {
        test::move_mouse(row(0).x, row(0).y);
        draw();
        test::mouse_down();
        draw();
        test::move_mouse(600.0f, top() + 200.0f);
        draw();
        draw();
        test::mouse_up();
        draw();
    }
    // Opens the clear-deck question and, past its opening animation, presses "OK" (left of
    // the window's centre).
    void press_clear_deck_ok() {
        scene->confirm_clear_deck_open = true;
        for (int i = 0; i < 90; ++i)
            draw();
        const Point screen = rl().screen_size;
        test::move_mouse(screen.x / 2.0f - 60.0f, screen.y / 2.0f - 60.0f + 32.0f + 30.0f);
        draw();
        test::mouse_down();
        draw();
        test::mouse_up();
        draw();
    }
    std::size_t deck_size() { return h.app->inventory.snapshot()->deck.map.size(); }
    std::size_t collection_size() { return h.app->inventory.snapshot()->cards.map.size(); }

    testing::AppHarness h;
    std::shared_ptr<InventoryScene> scene;
};

TEST_F(InventorySceneTest, KeyCOnARowMovesOneCardIntoTheDeckAndTellsTheServer) {
    draw();
    // Grouped in key order until a sort: the dragon, then the three orcs.
    test::move_mouse(row(1).x, row(1).y);
    draw();
    tap_key(KEY_C);
    EXPECT_EQ(deck_size(), 3u);
    EXPECT_EQ(collection_size(), 3u);
    EXPECT_EQ(h.sent(), (std::vector<Packet>{packet::RequestInventoryCardToDeck{"orc", Rarity::Normal}}));
    EXPECT_EQ(h.app->inventory.snapshot()->grouped_cards.front().count, 2u)
        << "regrouped and sorted by count";
}

TEST_F(InventorySceneTest, TypingIntoTheFilterMovesNothingAndFiltersOnTheFrameOfTheEdit) {
    draw();
    const Rect filter{kCollectionX + kCardFilterBox.x, top() + kCardFilterBox.y, kCardFilterBox.width,
                      kCardFilterBox.height};
    test::move_mouse(filter.x + 10.0f, filter.y + 10.0f);
    test::mouse_down();
    draw();
    test::mouse_up();
    draw();
    // Unfiltered, the second row (the orcs) is under the pointer; on the frame of the edit
    // "dra" leaves the dragon's row alone, so nothing is under it any more.
    test::move_mouse(row(1).x, row(1).y);
    test::type_text(U"dra");
    rl().cursor = 0;
    draw();
    EXPECT_EQ(rl().cursor, 0) << "no frame of the unfiltered list";
    // A "c" typed with the pointer on the remaining row moves nothing.
    test::move_mouse(row(0).x, row(0).y);
    test::type_text(U"c");
    test::key_down(KEY_C);
    draw();
    test::key_up(KEY_C);
    draw();
    EXPECT_TRUE(h.sent().empty()) << "key C belongs to the focused input";
    EXPECT_EQ(deck_size(), 2u);
    EXPECT_EQ(rl().text_inputs.at(kCardFilterId).text, "drac");
}

// The market's search, typed into and then left with "back", no longer holds the keyboard
// once it is not drawn: key C works on the inventory's rows again.
TEST_F(InventorySceneTest, AnInputOfAScreenLeftBehindNoLongerTakesKeyC) {
    const Rect search{400.0f, 500.0f, 400.0f, 32.0f};
    click(search.x + 10.0f, search.y + 10.0f,
          [&] { return rl().gui_render_text_input("market_filter", search, std::string("Search")); });
    ASSERT_TRUE(rl().text_inputs.at("market_filter").focused);
    draw();
    test::move_mouse(row(1).x, row(1).y);
    draw();
    tap_key(KEY_C);
    EXPECT_EQ(deck_size(), 3u);
    EXPECT_EQ(h.sent(), (std::vector<Packet>{packet::RequestInventoryCardToDeck{"orc", Rarity::Normal}}));
}

TEST_F(InventorySceneTest, ACollectionCardDroppedOnTheDeckMovesThereAndADeckCardBack) {
    draw();
    // The first row is the dragon's; the panel picks up its last copy.
    const Id dragon = h.app->inventory.snapshot()->grouped_cards.front().ids.back();
    drag_first_row_to_deck();
    EXPECT_EQ(h.sent(), (std::vector<Packet>{packet::RequestInventoryCardToDeck{"dragon", Rarity::Epic}}));
    {
        const PlayerLocalInventory inv = *h.app->inventory.snapshot();
        EXPECT_EQ(inv.deck.map.size(), 3u);
        EXPECT_EQ(inv.cards.map.size(), 3u);
        ASSERT_TRUE(inv.deck.map.contains(dragon)) << "the same card, under its own id";
        EXPECT_EQ(inv.deck.map.at(dragon).card.id, "dragon");
        EXPECT_EQ(inv.deck.map.at(dragon).card.rarity, Rarity::Epic);
        EXPECT_FALSE(inv.cards.map.contains(dragon));
        EXPECT_EQ(inv.deck.list.back().id, dragon) << "appended at the end of the deck";
    }

    // The first deck card is dragged onto the collection.
    const Id knight = h.app->inventory.snapshot()->deck.list.front().id;
    const Point first = deck_grid_layout(3, top(), rl().screen_size.x)[0];
    test::move_mouse(first.x + 20.0f, first.y + 20.0f);
    draw();
    test::mouse_down();
    draw();
    test::move_mouse(200.0f, top() + 400.0f);
    draw();
    test::mouse_up();
    draw();
    EXPECT_EQ(h.sent(),
              (std::vector<Packet>{packet::RequestInventoryCardToBackpack{"knight", Rarity::Normal}}))
        << "the catalogue key and rarity of the card that left, not its instance id";
    const PlayerLocalInventory inv = *h.app->inventory.snapshot();
    EXPECT_EQ(inv.deck.map.size(), 2u);
    EXPECT_EQ(inv.cards.map.size(), 4u);
    EXPECT_FALSE(inv.deck.map.contains(knight)) << "the dragged card left the deck";
    ASSERT_TRUE(inv.cards.map.contains(knight)) << "and joined the collection under its id";
    EXPECT_EQ(inv.cards.map.at(knight).card.id, "knight");
    EXPECT_TRUE(inv.deck.map.contains(dragon)) << "the other cards stay";
    EXPECT_FALSE(scene->dragged_deck_card.lock()->has_value()) << "the release ended the drag";
}

TEST_F(InventorySceneTest, KeyCOnADeckCardMovesItBackWithoutLockingTwice) {
    draw();
    const Point first = deck_grid_layout(2, top(), rl().screen_size.x)[0];
    test::move_mouse(first.x + 20.0f, first.y + 20.0f);
    draw();
    tap_key(KEY_C);
    EXPECT_EQ(deck_size(), 1u);
    EXPECT_EQ(h.sent(),
              (std::vector<Packet>{packet::RequestInventoryCardToBackpack{"knight", Rarity::Normal}}));
}

// The drawing runs under the inventory's lock and only notes what the player did: key C
// on a deck card is sent, and the card moved, by the update; a press on the upgrade
// corner sets upgrade_card there too, never while the inventory is held.
TEST_F(InventorySceneTest, TheDrawingSendsNothingAndTakesNoUpgradeLockTheUpdateDoes) {
    draw();
    const Point first = deck_grid_layout(2, top(), rl().screen_size.x)[0];
    test::move_mouse(first.x + 20.0f, first.y + 20.0f);
    draw();
    test::key_down(KEY_C);
    draw_only();
    test::key_up(KEY_C);
    EXPECT_TRUE(h.sent().empty()) << "nothing leaves from the drawing";
    EXPECT_EQ(deck_size(), 2u);
    scene->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    EXPECT_EQ(h.sent(),
              (std::vector<Packet>{packet::RequestInventoryCardToBackpack{"knight", Rarity::Normal}}));
    EXPECT_EQ(deck_size(), 1u);

    draw();
    const Rect corner = card_rect(deck_grid_layout(1, top(), rl().screen_size.x)[0], kDeckCardScale);
    test::move_mouse(corner.x + 10.0f, corner.y + 10.0f);
    draw();
    test::mouse_down();
    draw_only();
    test::mouse_up();
    auto inbox = h.services->get<InventoryInbox>();
    EXPECT_FALSE(inbox->upgrade_card.lock()->has_value()) << "the drawing copied the press out";
    scene->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    ASSERT_TRUE(inbox->upgrade_card.lock()->has_value());
    EXPECT_EQ(inbox->upgrade_card.snapshot()->card.id, "knight");
}

TEST_F(InventorySceneTest, ClearingTheDeckAsksFirstThenSendsAndMovesEveryCard) {
    draw();
    scene->confirm_clear_deck_open = true;
    draw();
    tap_key(KEY_ESCAPE);
    EXPECT_FALSE(scene->confirm_clear_deck_open);
    EXPECT_EQ(deck_size(), 2u);
    EXPECT_TRUE(h.sent().empty());

    press_clear_deck_ok();
    EXPECT_FALSE(scene->confirm_clear_deck_open);
    EXPECT_EQ(deck_size(), 0u);
    EXPECT_EQ(collection_size(), 6u);
    EXPECT_EQ(h.sent(), (std::vector<Packet>{packet::InventoryClearDeck{}}));
}

TEST_F(InventorySceneTest, TheUpgradeCornerOpensTheWindowAndClosingResetsItsFields) {
    draw();
    const Point first = deck_grid_layout(2, top(), rl().screen_size.x)[0];
    const Rect r = card_rect(first, kDeckCardScale);
    test::move_mouse(r.x + 10.0f, r.y + 10.0f);
    draw();
    test::mouse_down();
    draw();
    test::mouse_up();
    ASSERT_TRUE(h.services->get<InventoryInbox>()->upgrade_card.lock()->has_value());
    EXPECT_EQ(h.services->get<InventoryInbox>()->upgrade_card.snapshot()->card.id, "knight");
    draw();  // the update after the press set the card; this drawing opens its window
    EXPECT_TRUE(rl().gui_has_window(kUpgradeWindowId));
    h.services->get<InventoryInbox>()->upgrade_amount.assign(50);
    h.services->get<InventoryInbox>()->upgrade_chance.assign(12.5f);
    tap_key(KEY_ESCAPE);
    EXPECT_FALSE(h.services->get<InventoryInbox>()->upgrade_card.lock()->has_value());
    EXPECT_EQ(h.services->get<InventoryInbox>()->upgrade_amount.snapshot(), 0);
    EXPECT_EQ(h.services->get<InventoryInbox>()->upgrade_chance.snapshot(), 0.0f);
}

// A change of scene the player did not ask for (here a match found) closes the upgrade
// window; its card goes with it, so neither a later answer nor a return reopens it.
TEST_F(InventorySceneTest, LeavingTheSceneTakesTheUpgradeCardWithItsWindow) {
    h.network->connected = true;  // App's update keeps the state it is given
    h.app->set_app_state(app_state::Inventory{});
    h.app->update(1.0f / 60.0f);  // the inventory is the scene shown
    auto inbox = h.services->get<InventoryInbox>();
    inbox->upgrade_card.assign(h.app->inventory.snapshot()->deck.list.front());
    inbox->upgrade_amount.assign(50);
    inbox->upgrade_chance.assign(12.5f);
    scene->confirm_clear_deck_open = true;
    draw();
    ASSERT_TRUE(rl().gui_has_window(kUpgradeWindowId));

    h.app->alter_state([](GlobalState& s) { s.app_state = app_state::Pvp{}; });
    h.app->update(1.0f / 60.0f);
    EXPECT_FALSE(rl().gui_has_window(kUpgradeWindowId));
    EXPECT_FALSE(inbox->upgrade_card.lock()->has_value());
    EXPECT_EQ(inbox->upgrade_amount.snapshot(), 0);
    EXPECT_EQ(inbox->upgrade_chance.snapshot(), 0.0f);
    EXPECT_FALSE(scene->confirm_clear_deck_open);

    h.app->set_app_state(app_state::Inventory{});
    draw();
    EXPECT_FALSE(rl().gui_has_window(kUpgradeWindowId)) << "not reopened on the way back";
    EXPECT_EQ(rl().gui_layer, 0u) << "the page takes input again";
}

TEST_F(InventorySceneTest, AMissingProfileLeavesOutTheGoldRowAndKeepsRunning) {
    constexpr float kTop = 300.0f;
    const auto panel = [&] {
        DragState<RenderCard> state;
        const test::Pixels shown = WindowTest::draw(
            [&] { state = render_player_inventory_cards(*h.app, kCollectionX, kTop, 250.0f).drag; });
        return std::pair{shown, state};
    };
    // The gold row's band: the coin and the gold, left of the sort buttons.
    const auto gold_ink = [&](const test::Pixels& p) {
        return p.ink_in(static_cast<int>(kCollectionX), static_cast<int>(kTop - kGoldRowAbove),
                        static_cast<int>(kCollectionX) + 90, static_cast<int>(kTop - kGoldRowAbove) + 30);
    };
    const auto rows_ink = [&](const test::Pixels& p) {
        return p.ink_in(static_cast<int>(kCollectionX), static_cast<int>(kTop) + 64,
                        static_cast<int>(kCollectionX + kPanelWidth), static_cast<int>(kTop) + 200);
    };
    const auto [with_profile, held] = panel();
    EXPECT_GT(gold_ink(with_profile), 100) << "the gold row is drawn with a profile";

    h.app->profile.assign(nullptr);
    const auto [without, idle] = panel();
    panel();
    EXPECT_EQ(gold_ink(without), 0) << "no gold row without a profile";
    EXPECT_EQ(rows_ink(without), rows_ink(with_profile)) << "the card rows are drawn as before";
    EXPECT_TRUE(idle.is_idle());
    const std::string log = log_text();
    const auto first = log.find("Unable to get player profile");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("Unable to get player profile", first + 1), std::string::npos) << "said once";
}

// Whatever the server adds while another screen is shown joins the collection's rows,
// regrouped once when the panel is next drawn, sorted by its key.
TEST_F(InventorySceneTest, CardsGainedElsewhereShowInTheCollectionRegroupedOnce) {
    draw();
    h.app->set_main_menu();
    {
        auto events = h.app->events.lock();
        events->push_back(app_event::CardAdded{.key = "dragon", .rarity = Rarity::Epic});
        events->push_back(app_event::CardAdded{.key = "dragon", .rarity = Rarity::Epic});
        events->push_back(app_event::CardAdded{.key = "orc", .rarity = Rarity::Rare});
    }
    h.app->update(1.0f / 60.0f);
    EXPECT_TRUE(h.app->inventory.snapshot()->groups_stale);
    h.app->set_app_state(app_state::Inventory{});
    draw();
    const PlayerLocalInventory inv = *h.app->inventory.snapshot();
    EXPECT_FALSE(inv.groups_stale);
    std::vector<std::tuple<std::string, Rarity, std::uint64_t>> groups;
    for (const CardGroup<Card>& group : inv.grouped_cards)
        groups.emplace_back(group.card.id, group.card.rarity, group.count);
    EXPECT_EQ(groups, (std::vector<std::tuple<std::string, Rarity, std::uint64_t>>{
                          {"dragon", Rarity::Epic, 3}, {"orc", Rarity::Normal, 3}, {"orc", Rarity::Rare, 1}}))
        << "by count, largest first";
    EXPECT_EQ(inv.group_names, (std::vector<std::string>{"Red Dragon", "Orc", "Orc"}));
}

// One card at a time, the collection grows no further than a whole inventory may.
TEST_F(InventorySceneTest, GainedCardsStopAtTheInventorysCopyLimit) {
    PlayerInventory inv;
    inv.id = "full";
    inv.deck.map[{"knight", Rarity::Normal}] = 2;
    inv.cards.map[{"orc", Rarity::Normal}] = kMaxInventoryCopies - 3;
    h.app->set_inventory(std::move(inv));
    ASSERT_EQ(h.app->inventory.lock()->value().copies(), kMaxInventoryCopies - 1);
    for (int i = 0; i < 3; ++i)
        h.app->events.lock()->push_back(app_event::CardAdded{.key = "orc", .rarity = Rarity::Normal});
    h.app->update(1.0f / 60.0f);
    EXPECT_EQ(h.app->inventory.lock()->value().copies(), kMaxInventoryCopies);
    const std::string log = log_text();
    const auto first = log.find("dropped: the inventory holds the most copies allowed");
    ASSERT_NE(first, std::string::npos) << "refused with a record";
    EXPECT_EQ(log.find("dropped: the inventory holds the most copies allowed", first + 1), std::string::npos)
        << "said once";
}

// Without a connection nothing the player does is shown as done: the deck and the
// collection stay as the server has them, the windows stay open, and a notice says why.
TEST_F(InventorySceneTest, MovesThatCannotBeSentChangeNothingAndSayWhy) {
    draw();
    h.go_offline();
    const auto notices = [&] {
        std::size_t n = 0;
        const auto queued = h.app->notices.lock();
        for (const Notice& notice : *queued)
            n += notice.text == kNotSentNotice && notice.kind == ServerMessageType::Danger ? 1 : 0;
        return n;
    };

    // Key C on a collection row, and on a deck card.
    test::move_mouse(row(1).x, row(1).y);
    draw();
    tap_key(KEY_C);
    const Point first = deck_grid_layout(2, top(), rl().screen_size.x)[0];
    test::move_mouse(first.x + 20.0f, first.y + 20.0f);
    draw();
    tap_key(KEY_C);
    EXPECT_EQ(deck_size(), 2u);
    EXPECT_EQ(collection_size(), 4u);
    EXPECT_EQ(notices(), 2u);

    // A collection card dropped on the deck.
    drag_first_row_to_deck();
    EXPECT_EQ(deck_size(), 2u);
    EXPECT_EQ(notices(), 3u);

    // "OK" in the clear-deck question: the question stays.
    press_clear_deck_ok();
    EXPECT_TRUE(scene->confirm_clear_deck_open);
    EXPECT_TRUE(rl().gui_has_window(kConfirmClearDeckId));
    EXPECT_EQ(deck_size(), 2u);
    EXPECT_EQ(notices(), 4u);
}

// A craft that cannot be sent keeps its window open for another try.
TEST_F(InventorySceneTest, ACraftThatCannotBeSentKeepsItsWindow) {
    Card imp = testing::catalogue_card("imp", 1, "Imp");
    imp.is_listed = true;
    imp.recipe = Recipe{};  // needs nothing: craftable
    h.app->catalogue.insert("imp", imp);
    draw();
    const std::vector<RenderCard> grid = scene->craft_list.snapshot();
    const auto at =
        std::find_if(grid.begin(), grid.end(), [](const RenderCard& c) { return c.card.id == "imp"; });
    ASSERT_NE(at, grid.end());
    test::move_mouse(at->pos.x, at->pos.y);
    draw();
    test::mouse_down();
    draw();
    test::mouse_up();
    draw();
    ASSERT_TRUE(rl().gui_has_window(kCraftWindowId));
    AnimatedWindow& window = rl().windows.at(kCraftWindowId);
    window.animation = Animation{};
    window.scale = 1.0f;
    h.go_offline();
    const GuiEntity craft = RlBackend::gui_big_button(1, rl().trans("craft"));
    const float width = rl().gui_render_entity(craft, false, true, 0.0f, 0.0f, 64.0f).advance;
    const Point screen = rl().screen_size;
    test::move_mouse(screen.x / 2.0f - width / 2.0f + 5.0f, screen.y / 2.0f - 350.0f + 552.0f + 30.0f);
    draw();
    test::mouse_down();
    draw();
    test::mouse_up();
    draw();
    EXPECT_TRUE(rl().gui_has_window(kCraftWindowId));
    EXPECT_TRUE(scene->craft_card.snapshot().has_value());
    EXPECT_EQ(h.app->notices.lock()->size(), 1u);
}

}  // namespace
}  // namespace quillfen
