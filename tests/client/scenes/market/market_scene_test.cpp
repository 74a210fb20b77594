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
#include "scenes/market/market_listing.hpp"
#include "scenes/market/market_widgets.hpp"
#include "scenes/market/sell_window.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"

namespace quillfen {
namespace {

using namespace market;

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
        // The window's default size, as the layout sees it.
        rl().screen_size = Point{1336.0f, 900.0f};
        market = h.services->get<MarketScene>();
        inbox = h.services->get<MarketInbox>();
        h.app->set_app_state(app_state::Market{});
        sent();  // what entering the market sent
        layout = market_layout(rl().screen_size);
    }

    std::vector<Packet> sent() { return h.sent(); }
    // The drawing of one frame alone, without the update that follows it.
    void draw_only() {
        frame([&] { market->render(make_scene_frame(*h.app, 1.0f / 60.0f)); });
    }
    // One frame of the scene: its drawing, then the update that sends what it noted.
    void render() {
        frame([&] { market->render(make_scene_frame(*h.app, 1.0f / 60.0f)); });
        market->update(make_scene_frame(*h.app, 1.0f / 60.0f));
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
    void tap(int key) {
        test::key_down(key);
        render();
        test::key_up(key);
        render();
    }
    void backspace() { tap(kKeyBackspace); }
    // A page from the server, as the connection hands it over.
    void receive(std::vector<MarketLot> lots) {
        auto goods = inbox->goods.lock();
        goods->swap(lots);
        inbox->pages.fetch_add(1);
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
        const Rect r = card_row_box(Point{layout.card_panel.x, layout.card_panel.y}, 0);
        return Point{r.x + 150.0f, r.y + 30.0f};
    }
    Point item_tile() const {
        const Point corner = item_tile_at(Point{layout.item_panel.x, layout.item_panel.y}, 0);
        return Point{corner.x + kItemTileSize / 2.0f, corner.y + kItemTileSize / 2.0f};
    }
    // A title's text, past its arrow when it has one.
    Point title(std::size_t column) const {
        return Point{layout.column_x[column] + (kMarketColumns[column].sortable ? 46.0f : 10.0f),
                     layout.titles_y + 11.0f};
    }
    Point buy_button(std::size_t row) const {
        return Point{layout.column_x[0] + 5.0f, market_row_y(layout, 0.0f, row) + 16.0f};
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
    click(title(0).x, title(0).y);
    std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    const auto* request = std::get_if<packet::MarketRequest>(&packets[0]);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->filter, (MarketFilter{0, MarketSort::Price, SortDirection::Asc, std::nullopt}));

    click(title(1).x, title(1).y);
    packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketRequest>(packets[0]).filter,
              (MarketFilter{0, MarketSort::NoSort, SortDirection::Desc, std::nullopt}));

    inbox->error.assign(MarketError::NoGold);
    render();
    ASSERT_TRUE(rl().gui_has_window("market_error"));
    click(title(2).x, title(2).y);  // under the error window's veil
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(market->filter.snapshot(),
              (MarketFilter{0, MarketSort::NoSort, SortDirection::Desc, std::nullopt}));
}

// The drawing only notes what was clicked: the listing changes and is asked for by the
// update that follows, and "back" leaves from there too.
TEST_F(MarketSceneTest, TheDrawingSendsNothingAndChangesNoStateTheUpdateDoes) {
    render();
    test::move_mouse(title(0).x, title(0).y);
    test::mouse_down();
    draw_only();
    test::mouse_up();
    draw_only();
    EXPECT_TRUE(sent().empty()) << "nothing leaves from the drawing";
    EXPECT_EQ(market->filter.snapshot(), MarketFilter{}) << "nor does the filter change there";
    market->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    EXPECT_EQ(sent(), (std::vector<Packet>{packet::MarketRequest{
                          MarketFilter{0, MarketSort::Price, SortDirection::Asc, std::nullopt}}}));
    EXPECT_EQ(market->filter.snapshot().sort, MarketSort::Price);

    test::move_mouse(32.0f + 20.0f, 32.0f + 20.0f);  // "back"
    test::mouse_down();
    draw_only();
    test::mouse_up();
    draw_only();
    EXPECT_TRUE(is_state<app_state::Market>(h.app->get_state().app_state));
    market->update(make_scene_frame(*h.app, 1.0f / 60.0f));
    EXPECT_TRUE(is_state<app_state::MainMenu>(h.app->get_state().app_state));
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
    receive(std::vector<MarketLot>(99, item_lot(10, 1)));
    click(next.x, next.y);
    EXPECT_TRUE(sent().empty());
    receive(std::vector<MarketLot>(100, item_lot(10, 1)));
    click(next.x, next.y);
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketRequest>(packets[0]).filter.page, 1u);

    // Offline, the page cannot be asked for: the filter stays on it and the error shows.
    h.go_offline();
    click(next.x, next.y);
    EXPECT_EQ(market->filter.snapshot().page, 1u);
    EXPECT_EQ(inbox->error.snapshot(), MarketError::GeneralError);
}

TEST_F(MarketSceneTest, OkInTheBuyQuestionSendsTheFilterTheSellerAndTheLot) {
    receive({item_lot(250, 3)});
    market->filter.lock()->page = 2;
    click(buy_button(0).x, buy_button(0).y);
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
    const Point ok{centres(row, rl().screen_size.x / 2.0f, 64.0f)[0], top + 150.0f + 32.0f};
    // Offline: the question stays open under the error, and nothing changes.
    h.go_offline();
    click(ok.x, ok.y);
    EXPECT_EQ(inbox->error.snapshot(), MarketError::GeneralError);
    EXPECT_TRUE(rl().gui_has_window(std::string(kBuyWindow)));
    EXPECT_TRUE(market->pending_buy.snapshot().has_value());
    inbox->error.assign(std::nullopt);
    rl().gui_close_window("market_error");
    h.pair.attach(*h.network);

    click(ok.x, ok.y);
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

// With a duration chosen first, typing never sells: "150" typed a key at a time would
// otherwise go out at 1. Enter in the price input does, once the price is in range.
TEST_F(MarketSceneTest, ADurationChosenFirstSellsOnlyWhenEnterConfirmsAPriceInRange) {
    open_sale(1);
    const Point six = duration_button(0);
    click(six.x, six.y);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(market->pending_sale.snapshot()->interval_hours, 6u);
    focus_price_input();
    type(U"0");
    tap(KEY_ENTER);
    EXPECT_TRUE(sent().empty()) << "0 is out of range";
    ASSERT_TRUE(rl().gui_has_window(std::string(kSellWindow)));
    for (const char32_t* key : {U"1", U"5", U"0"})
        type(key);
    EXPECT_TRUE(sent().empty()) << "keystrokes alone never sell";
    EXPECT_EQ(market->pending_sale.snapshot()->price, 150);
    tap(KEY_ENTER);
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    const SellRequestMessage& sale = std::get<packet::MarketSell>(packets[0]).request;
    EXPECT_EQ(sale.price, 150);
    EXPECT_EQ(sale.interval_hours, 6u);
    EXPECT_FALSE(rl().gui_has_window(std::string(kSellWindow)));
}

// A pasted price is the price sold at.
TEST_F(MarketSceneTest, APastedPriceIsThePriceSold) {
    open_sale(1);
    focus_price_input();
    type(U"5");
    SetClipboardText("500");
    test::key_down(KEY_LEFT_CONTROL);
    tap(KEY_V);
    test::key_up(KEY_LEFT_CONTROL);
    EXPECT_EQ(market->pending_sale.snapshot()->price, 500);
    const Point day = duration_button(2);
    click(day.x, day.y);
    const std::vector<Packet> packets = sent();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(std::get<packet::MarketSell>(packets[0]).request.price, 500);
}

// Offline, the sale is not lost: the window stays with its price and the error shows.
TEST_F(MarketSceneTest, ASaleThatCannotBeSentKeepsItsWindow) {
    open_sale(3);
    focus_price_input();
    type(U"90");
    h.go_offline();
    const Point twelve = duration_button(1);
    click(twelve.x, twelve.y);
    EXPECT_EQ(inbox->error.snapshot(), MarketError::GeneralError);
    EXPECT_TRUE(rl().gui_has_window(std::string(kSellWindow)));
    EXPECT_EQ(market->pending_sale.snapshot(),
              (SellRequestMessage{MarketEntry{market_entry::Item{"item_cog"}}, 90, 3, 12}));
    EXPECT_EQ(price_text(), "90");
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

    receive(std::vector<MarketLot>(100, item_lot(10, 1)));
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
