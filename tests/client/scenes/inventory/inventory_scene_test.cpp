// The inventory scene and its panels in a real window with the real App: key C in the card
// panel and on the deck, the filter, drag and drop both ways, the clear-deck confirmation,
// the upgrade window's amounts, and a missing profile; what is sent read back from a
// socket pair.
#include "scenes/inventory/inventory_scene.hpp"

#include <optional>

#include <gtest/gtest.h>

#include "core/app/app.hpp"
#include "core/app_harness.hpp"
#include "core/scene_inboxes.hpp"
#include "input_injection.hpp"
#include "scenes/inventory/inventory_layout.hpp"
#include "scenes/inventory/upgrade_window.hpp"
#include "scenes/panels/card_panel.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"

namespace quillfen {
namespace {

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

    void draw() {
        frame([&] { scene->render(); });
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

TEST_F(InventorySceneTest, ACollectionCardDroppedOnTheDeckMovesThereAndADeckCardBack) {
    draw();
    test::move_mouse(row(0).x, row(0).y);
    draw();
    test::mouse_down();
    draw();
    // Held: the card follows the mouse into the deck area, then the button is released.
    test::move_mouse(600.0f, top() + 200.0f);
    draw();
    draw();
    test::mouse_up();
    draw();
    EXPECT_EQ(deck_size(), 3u);
    EXPECT_EQ(h.sent(), (std::vector<Packet>{packet::RequestInventoryCardToDeck{"dragon", Rarity::Epic}}));

    // The first deck card is dragged onto the collection.
    const Point first = deck_grid_layout(3, top(), rl().screen_size.x)[0];
    test::move_mouse(first.x + 20.0f, first.y + 20.0f);
    draw();
    test::mouse_down();
    draw();
    test::move_mouse(200.0f, top() + 400.0f);
    draw();
    test::mouse_up();
    draw();
    EXPECT_EQ(deck_size(), 2u);
    const std::vector<Packet> sent = h.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<packet::RequestInventoryCardToBackpack>(sent[0]));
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

TEST_F(InventorySceneTest, ClearingTheDeckAsksFirstThenSendsAndMovesEveryCard) {
    draw();
    scene->confirm_clear_deck_open = true;
    draw();
    tap_key(KEY_ESCAPE);
    EXPECT_FALSE(scene->confirm_clear_deck_open);
    EXPECT_EQ(deck_size(), 2u);
    EXPECT_TRUE(h.sent().empty());

    scene->confirm_clear_deck_open = true;
    // Past the opening animation, "OK" lies left of the window's centre.
    for (int i = 0; i < 90; ++i)
        draw();
    const Point screen = rl().screen_size;
    test::move_mouse(screen.x / 2.0f - 60.0f, screen.y / 2.0f - 60.0f + 32.0f + 30.0f);
    draw();
    test::mouse_down();
    draw();
    test::mouse_up();
    draw();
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
    EXPECT_TRUE(rl().gui_has_window(kUpgradeWindowId));
    h.services->get<InventoryInbox>()->upgrade_amount.assign(50);
    h.services->get<InventoryInbox>()->upgrade_chance.assign(12.5f);
    tap_key(KEY_ESCAPE);
    EXPECT_FALSE(h.services->get<InventoryInbox>()->upgrade_card.lock()->has_value());
    EXPECT_EQ(h.services->get<InventoryInbox>()->upgrade_amount.snapshot(), 0);
    EXPECT_EQ(h.services->get<InventoryInbox>()->upgrade_chance.snapshot(), 0.0f);
}

TEST_F(InventorySceneTest, AMissingProfileLeavesOutTheGoldRowAndKeepsRunning) {
    h.app->profile.assign(nullptr);
    DragState<RenderCard> state;
    frame([&] { state = render_player_inventory_cards(*h.app, kCollectionX, 300.0f, 600.0f); });
    EXPECT_TRUE(state.is_idle());
}

}  // namespace
}  // namespace quillfen
