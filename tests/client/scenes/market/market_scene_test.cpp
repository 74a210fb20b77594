// The market scene in a real window with the real App and inbox: title clicks, the
// search, the page buttons, the buy question and the sell window driven by real input,
// the packets they send read back from a socket pair.
#include "scenes/market/market_scene.hpp"

#include <memory>
#include <string>
#include <vector>

#include <optional>

#include <gtest/gtest.h>

#include "core/app/app.hpp"
#include "core/app_harness.hpp"
#include "core/overlays/scene_windows.hpp"
#include "core/scene_inboxes.hpp"
#include "input_injection.hpp"
#include "scenes/market/buy_window.hpp"
#include "scenes/market/market_layout.hpp"
#include "scenes/market/market_widgets.hpp"
#include "scenes/market/sell_window.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"

namespace quillfen {
namespace {

constexpr int kKeyBackspace = 259;
constexpr int kKeyEscape = 256;

// Pictures the market uses, as the server's bundle would provide them.
constexpr const char* kBundleTextures[] = {
    "sort_up", "sort_down", "coin",  "bg_wood_dark", "card_back", "card_icon_normal", "card_icon_epic",
    "border",  "upgrade",   "arrow", "knight",       "orc",       "item_cog"};

MarketLot item_lot(std::int64_t price, std::uint64_t q) {
    MarketLot lot;
    lot.id = Id("lot-1");
    lot.entry = MarketEntry{market_entry::Item{"item_cog"}};
    lot.price = price;
    lot.q = q;
    lot.seller_name = "ada";
    lot.seller_id = Id("seller-1");
    return lot;
}

class MarketSceneTest : public test::GuiTest {
  protected:
    static inline std::optional<testing::LentTextures> textures_;

    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        textures_.emplace(kBundleTextures);
    }
    static void TearDownTestSuite() { textures_.reset(); }

    void SetUp() override {
        GuiTest::SetUp();
        // The market's columns reach x 1940: a full-HD screen as the layout sees it.
        rl().screen_size = Point{1920.0f, 1080.0f};
        market = h.services->get<MarketScene>();
        inbox = h.services->get<MarketInbox>();
        h.app->set_app_state(app_state::Market{});
        sent();  // what entering the market sent
        layout = market_layout(rl().screen_size);
    }

    std::vector<Packet> sent() { return h.sent(); }
    void render() {
        frame([&] { market->render(); });
    }
    void click(float x, float y) {
        test::move_mouse(x, y);
        test::mouse_down();
        render();
        test::mouse_up();
        render();
    }
    void type(const std::u32string& text) {
        test::type_text(text);
        render();
    }
    void backspace() {
        test::key_down(kKeyBackspace);
        render();
        test::key_up(kKeyBackspace);
        render();
    }
    // A window as it stands once its opening animation is over.
    static void settle(std::string_view id) {
        AnimatedWindow& window = rl().windows.at(std::string(id));
        window.animation = Animation{};
        window.scale = 1.0f;
    }
    // The centres of the elements of a row centred on cx, as render_centred_row lays it out.
    static std::vector<float> centres(const std::vector<GuiEntity>& row, float cx, float height) {
        std::vector<float> widths;
        float total = 0.0f;
        for (const GuiEntity& entity : row) {
            widths.push_back(rl().gui_render_entity(entity, false, true, 0.0f, 0.0f, height).advance);
            total += widths.back();
        }
        std::vector<float> at;
        float x = cx - total / 2.0f;
        for (float w : widths) {
            at.push_back(x + w / 2.0f);
            x += w;
        }
        return at;
    }
    void open_sale(std::uint64_t q) {
        market->pending_sale.assign(SellRequestMessage{MarketEntry{market_entry::Item{"item_cog"}}, 0, q, 0});
        open_sell_window(rl());
        settle(kSellWindow);
    }
    Point sell_window_origin() const {
        return Point{rl().screen_size.x / 2.0f - 300.0f, rl().screen_size.y / 2.0f - 210.0f};
    }
    // The centre of the duration button index (0: 6 h, 1: 12 h, 2: 24 h).
    Point duration_button(std::size_t index) const {
        std::vector<GuiEntity> row;
        for (const char* label : {"Sell (6H)", "Sell (12H)", "Sell (24H)"}) {
            if (!row.empty())
                row.push_back(GuiEntity{GuiEntity::Spacer{12.0f}});
            row.push_back(market_button(1, label, kGreenButton));
        }
        const Point o = sell_window_origin();
        return Point{centres(row, o.x + 300.0f, 48.0f)[2 * index], o.y + 300.0f + 24.0f};
    }
    // Gives the player an orc card and a stack of 7 cogs in the panels beside the market.
    void give_inventory() {
        h.app->catalogue.insert("orc", testing::catalogue_card("orc", 2, "Orc"));
        const CraftItem cog{"cog", Tier{3}, std::nullopt};
        h.app->craft_items.insert(cog.ty, RenderCraftItem(cog, 1));
        PlayerInventory inv;
        inv.id = "inv";
        inv.cards.map[{"orc", Rarity::Epic}] = 2;
        inv.items.add(CraftItemStack{cog, 7});
        h.app->set_inventory(std::move(inv));
    }
    // A press at from, one frame with the button held at to, the release there.
    void drag(Point from, Point to) {
        test::move_mouse(from.x, from.y);
        test::mouse_down();
        render();
        test::move_mouse(to.x, to.y);
        render();
        test::mouse_up();
        render();
    }
    Point card_row() const {
        const Rect r = card_row_box(Point{100.0f, layout.box.y}, 0);
        return Point{r.x + 150.0f, r.y + 30.0f};
    }
    Point item_tile() const {
        const Point corner = item_tile_at(Point{470.0f, layout.box.y}, 0);
        return Point{corner.x + kItemTileSize / 2.0f, corner.y + kItemTileSize / 2.0f};
    }
    std::string price_text() const { return rl().text_inputs.at(std::string(kSellPriceInput)).text; }
    void focus_price_input() {
        const Point o = sell_window_origin();
        click(o.x + 300.0f, o.y + 216.0f);
    }

    testing::AppHarness h;
    std::shared_ptr<MarketScene> market;
    std::shared_ptr<MarketInbox> inbox;
    MarketLayout layout{};
};

TEST_F(MarketSceneTest, ATitleClickSortsFlipsAndAsksOnceButNotThroughAModalWindow) {
    render();
    click(840.0f + 36.0f + 10.0f, layout.titles_y + 11.0f);  // "Price", past its arrow
    std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    const auto* request = std::get_if<packet::MarketRequest>(&packets[0]);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->filter, (MarketFilter{0, MarketSort::Price, SortDirection::Asc, std::nullopt}));

    click(1040.0f + 20.0f, layout.titles_y + 11.0f);  // "Quantity"
    packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketRequest>(packets[0]).filter,
              (MarketFilter{0, MarketSort::NoSort, SortDirection::Desc, std::nullopt}));

    inbox->error.assign(MarketError::NoGold);
    render();
    ASSERT_TRUE(rl().gui_has_window("market_error"));
    click(1190.0f + 36.0f + 10.0f, layout.titles_y + 11.0f);  // "Good", under the error window's veil
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(market->filter.snapshot(),
              (MarketFilter{0, MarketSort::NoSort, SortDirection::Desc, std::nullopt}));
}

TEST_F(MarketSceneTest, SearchSendsEachNonEmptyTextAndAnEmptiedOneAsksForTheListing) {
    click(layout.search.x + 10.0f, layout.search.y + 16.0f);
    type(U"a");
    type(U"b");
    backspace();
    backspace();
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(std::get<packet::MarketSearchRequest>(packets[0]).text, "a");
    EXPECT_EQ(std::get<packet::MarketSearchRequest>(packets[1]).text, "ab");
    EXPECT_EQ(std::get<packet::MarketSearchRequest>(packets[2]).text, "a");
    EXPECT_EQ(std::get<packet::MarketRequest>(packets[3]).filter, MarketFilter{});
}

TEST_F(MarketSceneTest, NextAsksForTheFollowingPageOnlyAfterAFullPage) {
    const Point next{layout.bar_right - 5.0f, layout.bar_y + 16.0f};
    inbox->goods.assign(std::vector<MarketLot>(99, item_lot(10, 1)));
    click(next.x, next.y);
    EXPECT_TRUE(sent().empty());
    inbox->goods.assign(std::vector<MarketLot>(100, item_lot(10, 1)));
    click(next.x, next.y);
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketRequest>(packets[0]).filter.page, 1u);
}

TEST_F(MarketSceneTest, OkInTheBuyQuestionSendsTheFilterTheSellerAndTheLot) {
    inbox->goods.assign({item_lot(250, 3)});
    market->filter.lock()->page = 2;
    click(845.0f, market_row_y(layout, 0.0f, 0) + 16.0f);  // "$"
    ASSERT_TRUE(market->pending_buy.snapshot().has_value());
    ASSERT_TRUE(rl().gui_has_window(std::string(kBuyWindow)));
    EXPECT_EQ(rl().gui_layer, 1u);
    settle(kBuyWindow);

    const std::vector<GuiEntity> row{
        market_button(1, "250 OK", kGreenButton, GuiEntity::Texture{"coin", Point{32.0f, 32.0f}, {}}),
        GuiEntity{GuiEntity::Spacer{32.0f}},
        market_button(1, "cancel", kRedButton),
    };
    const float top = rl().screen_size.y / 2.0f - 125.0f;
    click(centres(row, rl().screen_size.x / 2.0f, 64.0f)[0], top + 150.0f + 32.0f);
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    const auto& buy = std::get<packet::MarketBuy>(packets[0]);
    EXPECT_EQ(buy.filter.page, 2u);
    EXPECT_EQ(buy.seller, Id("seller-1"));
    EXPECT_EQ(buy.lot, Id("lot-1"));
    EXPECT_FALSE(market->pending_buy.snapshot().has_value());
    EXPECT_FALSE(rl().gui_has_window(std::string(kBuyWindow)));
    EXPECT_EQ(rl().gui_layer, 0u);
}

TEST_F(MarketSceneTest, LeavingTheMarketWithItsWindowsOpenDropsThePendingBuyAndSale) {
    market->pending_buy.assign(item_lot(5, 1));
    open_buy_window(rl());
    open_sale(1);
    render();
    close_scene_windows(rl());  // what App does when another scene takes over
    render();
    EXPECT_FALSE(market->pending_buy.snapshot().has_value());
    EXPECT_FALSE(market->pending_sale.snapshot().has_value());
    EXPECT_TRUE(rl().windows.empty());
    EXPECT_EQ(rl().gui_layer, 0u);
    EXPECT_TRUE(sent().empty());
}

TEST_F(MarketSceneTest, TypingAPriceThenADurationSendsTheSaleAndCloses) {
    rl().text_inputs[std::string(kSellPriceInput)].text = "77";
    open_sale(4);
    EXPECT_TRUE(rl().text_inputs.at(std::string(kSellPriceInput)).text.empty())
        << "a new window starts empty";
    focus_price_input();
    type(U"1500");
    EXPECT_EQ(market->pending_sale.snapshot()->price, 1500);
    EXPECT_TRUE(sent().empty());
    const Point twelve = duration_button(1);
    click(twelve.x, twelve.y);
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketSell>(packets[0]).request,
              (SellRequestMessage{MarketEntry{market_entry::Item{"item_cog"}}, 1500, 4, 12}));
    EXPECT_FALSE(market->pending_sale.snapshot().has_value());
    EXPECT_FALSE(rl().gui_has_window(std::string(kSellWindow)));
}

TEST_F(MarketSceneTest, ADurationChosenFirstWaitsForAPriceInRange) {
    open_sale(1);
    const Point six = duration_button(0);
    click(six.x, six.y);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(market->pending_sale.snapshot()->interval_hours, 6u);
    focus_price_input();
    type(U"0");
    EXPECT_TRUE(sent().empty());
    backspace();
    type(U"20");
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    const SellRequestMessage& sale = std::get<packet::MarketSell>(packets[0]).request;
    EXPECT_EQ(sale.price, 20);
    EXPECT_EQ(sale.interval_hours, 6u);
}

TEST_F(MarketSceneTest, ACardOrAnItemStackDroppedOnTheBoxPreparesItsSaleAndANewDropStartsOver) {
    give_inventory();
    render();
    const Point inside{layout.box.x + layout.box.width - 20.0f, layout.box.y + 40.0f};
    drag(card_row(), Point{layout.box.x - 1.0f, inside.y});
    EXPECT_FALSE(market->pending_sale.snapshot().has_value()) << "a drop just outside the box";

    drag(card_row(), Point{layout.box.x, inside.y});  // on the box's left edge
    ASSERT_EQ(market->pending_sale.snapshot(),
              (SellRequestMessage{MarketEntry{market_entry::Card{"orc", Rarity::Epic}}, 0, 1, 0}));
    ASSERT_TRUE(rl().gui_has_window(std::string(kSellWindow)));
    settle(kSellWindow);
    focus_price_input();
    type(U"0");  // out of range: the chosen duration waits
    const Point six = duration_button(0);
    click(six.x, six.y);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(market->pending_sale.snapshot()->interval_hours, 6u);

    // Items can still be picked up under the window: the new stack replaces the sale.
    drag(item_tile(), inside);
    EXPECT_EQ(market->pending_sale.snapshot(),
              (SellRequestMessage{MarketEntry{market_entry::Item{"cog"}}, 0, 7, 0}));
    EXPECT_EQ(price_text(), "0") << "the open window keeps its input";
    EXPECT_TRUE(sent().empty());
}

TEST_F(MarketSceneTest, TheFilterOutlivesAVisitWhileEnteringAsksForTheFirstPage) {
    market->filter.lock()->page = 3;
    h.app->set_app_state(app_state::MainMenu{});
    h.app->set_app_state(app_state::Market{});
    std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketRequest>(packets[0]).filter, MarketFilter{});

    inbox->goods.assign(std::vector<MarketLot>(100, item_lot(10, 1)));
    click(layout.bar_right - 5.0f, layout.bar_y + 16.0f);  // "next"
    packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketRequest>(packets[0]).filter.page, 4u);
}

TEST_F(MarketSceneTest, TheErrorStaysUntilItsWindowIsClosed) {
    inbox->error.assign(MarketError::NoSeller);
    render();
    render();
    ASSERT_TRUE(rl().gui_has_window("market_error"));
    EXPECT_EQ(rl().gui_layer, 1u);
    test::key_down(kKeyEscape);
    render();
    test::key_up(kKeyEscape);
    render();
    EXPECT_FALSE(rl().gui_has_window("market_error"));
    EXPECT_EQ(rl().gui_layer, 0u);
    EXPECT_FALSE(inbox->error.snapshot().has_value());
}

}  // namespace
}  // namespace quillfen
