// The market end to end: the built client against the scripted test server (full pages of
// 100 lots, short pages of 7, a failed buy), in a window of the default size, driven with
// real X input where the market's own layout puts its controls. The packets it sends are
// read back exactly from the server's record; screenshots show each stage.
#include <gtest/gtest.h>

#include "e2e_fixture.hpp"
#include "messages/packet.hpp"
#include "scenes/main_menu/menu_layout.hpp"
#include "scenes/market/market_layout.hpp"
#include "scenes/market/market_listing.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using namespace main_menu;
using namespace market;

using namespace app_state;
using namespace e2e;

constexpr std::uint64_t kOnline = 42;
constexpr std::size_t kMarketRow = 1;
// The window's default size: the whole market must be usable in it.
constexpr Point kScreen{kWindowWidth, kWindowHeight};

// The server's answers: MarketRequest for page 0 a full page, every later page and every
// search a short one; every buy fails for want of gold.
constexpr const char* kScenario = R"({"rules": [
  {"on": "MarketRequest", "reply": [{"send": "MarketResponseCompressed", "full_pages": 1, "last_page": 7}]},
  {"on": "MarketSearchRequest",
   "reply": [{"send": "MarketResponseCompressed", "full_pages": 1, "last_page": 7}]},
  {"on": "MarketBuy", "reply": [{"send": "MarketError", "error": "NoGold"}]}
]})";

bool blue_ish(int r, int /*g*/, int b) {
    return b > 140 && b > r + 80;
}
bool green_ish(int r, int g, int b) {
    return g > r + 60 && g > b + 60;
}
bool lit(int r, int g, int b) {
    return r + g + b > 150;
}
// Anything drawn on the list's background (#f0e8d2): a cell's text.
bool on_list(int r, int g, int b) {
    return std::abs(r - 240) + std::abs(g - 232) + std::abs(b - 210) > 120;
}

struct MarketRun {
    MarketRun() : server(dir, std::string(kScenario)), client(dir, display, server.address()) {}

    bool ready() const { return !display.name().empty() && !server.address().empty() && client.has_window(); }
    Shot shot() const { return client.shot(); }
    // How many records are exactly the packet.
    std::size_t sent(const Packet& packet) const { return server.count(wire::to_text(packet)); }
    bool wait_sent(const Packet& packet) const {
        return eventually([&] { return sent(packet) == 1; }, 15s);
    }
    void keep(const std::string& name) const { client.keep_shot("market_" + name); }

    ScratchDir dir;
    PrivateDisplay display;
    TestServer server;
    Client client;
};

const MarketLayout kLayout = market_layout(kScreen);

// The "$" button of list row i, where the list shows it unscrolled.
Rect buy_button(std::size_t row) {
    return Rect{kLayout.column_x[0] + 2.0f, market_row_y(kLayout, 0.0f, row) + 6.0f, 20.0f, 20.0f};
}

// The cell of column in list row i, where the list shows it unscrolled.
Rect cell(std::size_t row, std::size_t column) {
    return Rect{kLayout.column_x[column], market_row_y(kLayout, 0.0f, row), kLayout.column_w[column],
                kMarketRowHeight};
}

// True when the list shows exactly rows lots (as far as the box shows rows).
bool shows_rows(const Shot& shot, std::size_t rows) {
    const std::size_t visible = static_cast<std::size_t>(kLayout.box.height / kMarketRowHeight);
    for (std::size_t i = 0; i < std::min(rows, visible); ++i) {
        if (shot.count(buy_button(i), blue_ish) < 40)
            return false;
    }
    return rows >= visible || shot.count(buy_button(rows), blue_ish) == 0;
}

// The windows' green buttons in a row band: runs of pixel columns with green in the band
// (a label's letters cover only part of a column).
std::vector<Rect> green_runs(const Shot& shot, Rect band) {
    std::vector<Rect> runs;
    float start = -1.0f;
    for (float x = band.x; x <= band.x + band.width; ++x) {
        const bool green =
            x < band.x + band.width && shot.count(Rect{x, band.y, 1.0f, band.height}, green_ish) >= 3;
        if (green && start < 0.0f)
            start = x;
        if (!green && start >= 0.0f) {
            if (x - start >= 20.0f)
                runs.push_back(Rect{start, band.y, x - start, band.height});
            start = -1.0f;
        }
    }
    return runs;
}

// The green buttons of a window's row (top y, height h) once its opening has settled (two
// shots agree).
std::vector<Rect> settled_buttons(const MarketRun& run, float y, float h, std::size_t count) {
    const Rect band{kScreen.x / 2.0f - 300.0f, y, 600.0f, h};
    std::vector<Rect> last;
    eventually(
        [&] {
            const std::vector<Rect> now = green_runs(run.shot(), band);
            const bool same = now.size() == count && last.size() == count &&
                              std::equal(now.begin(), now.end(), last.begin(),
                                         [](Rect a, Rect b) { return a.x == b.x && a.width == b.width; });
            last = now;
            return same;
        },
        15s);
    return last.size() == count ? last : std::vector<Rect>{};
}

Point centre(Rect r) {
    return Point{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

// The error window: the screen dark around a small lit window in its middle.
bool shows_error(const Shot& shot) {
    const int corner = shot.count(Rect{200.0f, 60.0f, 100.0f, 100.0f}, lit);
    const int beside =
        shot.count(Rect{kScreen.x / 2.0f - 250.0f, kScreen.y / 2.0f - 90.0f, 60.0f, 40.0f}, lit);
    const int middle =
        shot.count(Rect{kScreen.x / 2.0f - 40.0f, kScreen.y / 2.0f - 10.0f, 80.0f, 20.0f}, lit);
    return corner == 0 && beside == 0 && middle > 200;
}

// A sale's window, kept as a screenshot: the price typed into its input, then the
// duration button index.
void sell(const MarketRun& run, const std::string& shot, const std::string& price, std::size_t duration) {
    const Point window{kScreen.x / 2.0f - 300.0f, kScreen.y / 2.0f - 210.0f};
    const std::vector<Rect> buttons = settled_buttons(run, window.y + 300.0f, 48.0f, 3);
    run.keep(shot);
    ASSERT_EQ(buttons.size(), 3u) << "the duration buttons";
    run.client.click(Point{window.x + 300.0f, window.y + 216.0f});  // the price input
    run.client.type(price);
    run.client.click(centre(buttons[duration]));
}

TEST(MarketE2e, SearchSortPageBuyAndSellACardAndAnItemStack) {
    MarketRun run;
    ASSERT_TRUE(run.ready()) << run.client.log();
    const Point market_row = menu_click_point(menu_layout(MainMenu{}, kOnline).at(kMarketRow));
    ASSERT_TRUE(eventually(
        [&] {
            return run.shot().white(Rect{market_row.x - 20.0f, market_row.y - 15.0f, 60.0f, 30.0f}) > 15;
        },
        40s))
        << "the main menu" << run.client.log();

    // Entering asks for the first page, which is full.
    run.client.click(market_row);
    ASSERT_TRUE(run.wait_sent(Packet{packet::MarketRequest{MarketFilter{}}})) << run.server.records();
    ASSERT_TRUE(eventually([&] { return shows_rows(run.shot(), kMarketPageSize); }, 15s)) << run.client.log();
    run.keep("full_page");
    // Every column of a row shows its text inside the window, in its own cell.
    const Shot page = run.shot();
    for (std::size_t column = 1; column < kMarketColumnCount; ++column) {
        EXPECT_GT(page.count(cell(0, column), on_list), 20) << "column " << column;
        EXPECT_LE(kLayout.column_x[column] + kLayout.column_w[column], kScreen.x) << "column " << column;
    }

    // Each frame's change of the search text goes out (letters typed within one frame are
    // one change); the answer is a short page.
    run.client.click(Point{kLayout.search.x + 50.0f, kLayout.search.y + 16.0f});
    run.client.type("orc");
    ASSERT_TRUE(run.wait_sent(Packet{packet::MarketSearchRequest{"orc"}})) << run.server.records();
    EXPECT_LE(run.server.count_containing({"MarketSearchRequest"}), 3u)
        << "letters of one frame are one change";
    ASSERT_TRUE(eventually([&] { return shows_rows(run.shot(), 7); }, 15s));
    run.keep("search");

    // "Price" sorts ascending on the same page: full again.
    const MarketFilter by_price{0, MarketSort::Price, SortDirection::Asc, std::nullopt};
    run.client.click(Point{kLayout.column_x[0] + 36.0f + 20.0f, kLayout.titles_y + 11.0f});
    ASSERT_TRUE(run.wait_sent(Packet{packet::MarketRequest{by_price}})) << run.server.records();
    ASSERT_TRUE(eventually([&] { return shows_rows(run.shot(), kMarketPageSize); }, 15s));

    // "next" after a full page: page 1, a short one.
    const MarketFilter second{1, MarketSort::Price, SortDirection::Asc, std::nullopt};
    run.client.click(Point{kLayout.bar_right - 8.0f, kLayout.bar_y + 16.0f});
    ASSERT_TRUE(run.wait_sent(Packet{packet::MarketRequest{second}})) << run.server.records();
    ASSERT_TRUE(eventually([&] { return shows_rows(run.shot(), 7); }, 15s));
    run.keep("second_page");

    // "$" on the first lot, OK in the question: the buy names the filter, seller and lot.
    run.client.click(centre(buy_button(0)));
    const std::vector<Rect> ok = settled_buttons(run, kScreen.y / 2.0f - 125.0f + 150.0f, 64.0f, 1);
    run.keep("buy_question");
    ASSERT_EQ(ok.size(), 1u) << "the OK button";
    run.client.click(centre(ok[0]));
    ASSERT_TRUE(run.wait_sent(Packet{packet::MarketBuy{second, Id{"seller-0"}, Id{"lot-1-0"}}}))
        << run.server.records();

    // The server's refusal is shown until Escape closes it.
    ASSERT_TRUE(eventually([&] { return shows_error(run.shot()); }, 15s));
    run.keep("error");
    run.client.key("Escape");
    ASSERT_TRUE(eventually([&] { return shows_rows(run.shot(), 7); }, 15s)) << "the error window closed";

    // The first row of the card panel (groups in key order) dropped on the box, priced, for 12 h.
    const Rect card_row = card_row_box(Point{kLayout.card_panel.x, kLayout.card_panel.y}, 0);
    const Point drop{kLayout.box.x + kLayout.box.width / 2.0f, kLayout.box.y + 300.0f};
    run.client.drag(Point{card_row.x + 150.0f, card_row.y + 30.0f}, drop);
    sell(run, "sell_card", "250", 1);
    const SellRequestMessage card_sale{MarketEntry{market_entry::Card{"elf_archer", Rarity::Normal}}, 250, 1,
                                       12};
    ASSERT_TRUE(run.wait_sent(Packet{packet::MarketSell{card_sale}})) << run.server.records();

    // The first item stack (12 sulfur) dropped likewise, for 6 h; the window starts empty.
    const Point tile = item_tile_at(Point{kLayout.item_panel.x, kLayout.item_panel.y}, 0);
    run.client.drag(Point{tile.x + kItemTileSize / 2.0f, tile.y + kItemTileSize / 2.0f}, drop);
    sell(run, "sell_items", "99", 0);
    const SellRequestMessage item_sale{MarketEntry{market_entry::Item{"sulfur"}}, 99, 12, 6};
    ASSERT_TRUE(run.wait_sent(Packet{packet::MarketSell{item_sale}})) << run.server.records();
    EXPECT_EQ(run.server.count_containing({"MarketSell"}), 2u) << "one sale per drop";
    EXPECT_EQ(run.server.count_containing({"MarketBuy"}), 1u);
}

}  // namespace
}  // namespace quillfen
