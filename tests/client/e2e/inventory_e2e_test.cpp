// The inventory end to end (e2e_fixture): the built client against the scripted test server,
// driven with real X input where the page's own layout puts its parts: cards moved into the
// deck by drag and drop and by key C, a deck card dragged out, the deck sorted and cleared,
// the filter typed, a card upgraded (the server answering success, then failure) and a card
// crafted. The server's record shows the exact requests (decoded by the shared codec and
// compared in their text form); screenshots show what the page drew.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_fixture.hpp"
#include "messages/packet.hpp"
#include "scenes/inventory/inventory_layout.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using namespace inventory;

using namespace e2e;

// The main menu's row of the inventory.
constexpr std::size_t kInventoryRow = 2;
// A chance of one decimal place, a success and then a failure, and crafts that take the recipe.
constexpr const char* kScenario =
    R"({"inventory": {"chance": 37.5, "upgrades": ["success", "fail"], "craft": true}})";
// The served catalogue lists seven cards for the craft grid; the collection holds three
// groups, first in key order (2 "elf_archer", 1 "frost_dragon" Epic, 3 "orc_grunt") and by
// count, most first, once a move regroups them.
constexpr std::size_t kCraftCards = 7;
// Where the wheel turns the page: right of both panels.
constexpr Point kWheelAt{1200.0f, 450.0f};
constexpr int kPageNotches = 6;

bool orange_ish(int r, int g, int b) {
    return r > 200 && g > 130 && g < 180 && b < 50;
}
bool green_ish(int r, int g, int b) {
    return g > r + 60 && g > b + 60;
}
bool blue_ish(int r, int /*g*/, int b) {
    return b > 140 && b > r + 80;
}
bool saturated(int r, int g, int b) {
    return std::max({r, g, b}) - std::min({r, g, b}) > 80;
}
bool light(int r, int g, int b) {
    return r + g + b > 640;
}
bool item_panel_colour(int r, int g, int b) {
    return std::abs(r - 0x99) < 6 && std::abs(g - 0x67) < 6 && std::abs(b - 0x2c) < 6;
}
bool row_box_colour(int r, int g, int b) {
    return r > 230 && g > 220 && b > 195 && b < 235;
}
bool legendary_ish(int r, int g, int b) {
    return r > 230 && g > 100 && g < 160 && b < 40;
}
bool epic_ish(int r, int g, int b) {
    return r > 130 && r < 190 && g < 90 && b > 200;
}

// The record's text of a packet the client sends.
std::string text_of(const Packet& p) {
    return wire::to_text(p);
}

// The runs of pixels passing the test along the row y from x on, at least min_width wide,
// as (first x, last x).
std::vector<std::pair<int, int>> wide_runs(const Shot& shot, float y,
                                           const std::function<bool(int, int, int)>& test, int min_width,
                                           int from = 0) {
    std::vector<std::pair<int, int>> out;
    bool inside = false;
    for (int x = from; x < kWindowWidth; ++x) {
        const bool hit = shot.count(Rect{static_cast<float>(x), y, 1, 1}, test) == 1;
        if (hit && !inside)
            out.emplace_back(x, x);
        if (hit)
            out.back().second = x;
        inside = hit;
    }
    std::erase_if(out, [&](std::pair<int, int> run) { return run.second - run.first + 1 < min_width; });
    return out;
}

Point centre_of(std::pair<int, int> run, float y) {
    return Point{(run.first + run.second) / 2.0f, y};
}

// The craft grid's cards drawn unfaded: their light text box is not greyed.
std::vector<std::size_t> unfaded(const Shot& shot, const CraftGridLayout& grid) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < grid.centres.size(); ++i) {
        const Rect r = card_rect(grid.centres[i], kCraftCardScale);
        if (shot.count(Rect{r.x, r.y + r.height * 0.7f, r.width, r.height * 0.3f}, light) > 1500)
            out.push_back(i);
    }
    return out;
}

struct InventoryRun {
    InventoryRun() : s(kScenario) {}

    // The page's scroll offset, found from the clear-deck button (the only orange button),
    // whose row lies 368 below the craft grid's last row.
    std::optional<float> page_offset() const {
        const Shot shot = s.client.shot();
        for (int y = 0; y < kWindowHeight; ++y) {
            if (shot.count(Rect{kDeckButtonsX + 6, static_cast<float>(y), 20, 1}, orange_ish) == 20)
                return y - (craft.acc + kDeckButtonsBelow);
        }
        return std::nullopt;
    }
    // The deck's top on the scrolled page.
    float top() const { return deck_top(craft.acc) + sy; }
    // A point on the shown-th collection row.
    Point row(std::size_t shown) const {
        const Rect r = card_row_box(Point{kCollectionX, top()}, shown);
        return Point{r.x + 150.0f, r.y + 32.0f};
    }
    // How many collection rows are drawn (their light boxes down the panel).
    std::size_t rows_shown() const {
        const Shot shot = s.client.shot();
        std::size_t n = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            const Rect r = card_row_box(Point{kCollectionX, top()}, i);
            n += shot.count(Rect{r.x + 150, r.y + 8, 100, 4}, row_box_colour) > 300 ? 1 : 0;
        }
        return n;
    }
    std::size_t sent(const Packet& p) const { return s.server.count(text_of(p)); }
    // Waits until n records contain the text.
    bool wait_sent(const char* text, int n) const {
        return eventually([&] { return s.server.count_containing({text}) == static_cast<std::size_t>(n); },
                          10s);
    }

    Session s;
    CraftGridLayout craft = craft_grid_layout(kCraftCards, Point{}, kWindowWidth);
    float sy = 0.0f;
};

TEST(InventoryE2e, DeckBuildingUpgradeAndCraftAgainstTheServer) {
    InventoryRun run;
    Session& s = run.s;
    ASSERT_SESSION(s);
    s.client.press(MainMenu{}, kInventoryRow);
    ASSERT_TRUE(eventually(
        [&] {
            return s.client.shot().count(Rect{kItemPanelAt.x + 20, kItemPanelAt.y + 120, 300, 300},
                                         item_panel_colour) > 20000;
        },
        15s))
        << "the item panel";
    // The craft grid: the royal guard alone is craftable (gem 1 and cog 2 of the player's
    // items); every other card is drawn faded, its light text box greyed.
    std::size_t craftable = 0;
    ASSERT_TRUE(eventually(
        [&] {
            const std::vector<std::size_t> found = unfaded(s.client.shot(), run.craft);
            craftable = found.empty() ? 0 : found[0];
            return found.size() == 1;
        },
        15s))
        << "one card of the craft grid unfaded";
    s.client.keep_shot("inventory_craft_grid");

    // The page turned down to the deck.
    s.client.wheel(kWheelAt, kPageNotches);
    ASSERT_TRUE(eventually(
        [&] {
            const auto offset = run.page_offset();
            if (offset && *offset < -200)
                run.sy = *offset;
            return offset && *offset < -200;
        },
        10s));
    ASSERT_TRUE(eventually([&] { return run.rows_shown() == 3; }, 10s)) << "three groups in the collection";
    s.client.keep_shot("inventory_deck");

    // Key C on the last row: one of the three orcs into the deck; two elves, two orcs and
    // the dragon are left.
    const Packet orc = packet::RequestInventoryCardToDeck{"orc_grunt", Rarity::Normal};
    s.client.key_at(run.row(2), "c");
    ASSERT_TRUE(eventually([&] { return run.sent(orc) == 1; }, 10s)) << s.server.records();
    // The last row (the one Epic dragon) dragged into the deck.
    const Packet dragon = packet::RequestInventoryCardToDeck{"frost_dragon", Rarity::Epic};
    s.client.drag(run.row(2), Point{900.0f, run.top() + 200.0f});
    ASSERT_TRUE(eventually([&] { return run.sent(dragon) == 1; }, 10s)) << s.server.records();
    EXPECT_TRUE(eventually([&] { return run.rows_shown() == 2; }, 10s)) << "the dragon's group is gone";
    EXPECT_EQ(run.sent(orc), 1u);

    // The first deck card dragged onto the collection.
    const std::vector<Point> deck = deck_grid_layout(34, run.top(), kWindowWidth);
    s.client.drag(Point{deck[0].x + 30, deck[0].y + 40}, Point{200.0f, run.top() + 500.0f});
    ASSERT_TRUE(
        eventually([&] { return s.server.count_containing({"RequestInventoryCardToBackpack"}) == 1; }, 10s))
        << s.server.records();
    EXPECT_TRUE(eventually([&] { return run.rows_shown() == 3; }, 10s)) << "its group is back";

    // Sorted by rarity: the one Legendary card first, an Epic one second.
    const Shot buttons = s.client.shot();
    // Along a line above the labels, whose white letters would cut the runs.
    const float button_y = run.craft.acc + kDeckButtonsBelow + run.sy + 4.0f;
    // Right of the card panel's own sort row, which stands on the same line.
    const auto sorts = wide_runs(buttons, button_y, blue_ish, 20, static_cast<int>(kDeckButtonsX));
    ASSERT_EQ(sorts.size(), 3u) << "three sort buttons";
    s.client.click(centre_of(sorts[0], button_y));
    const auto rarity_of = [&](std::size_t i, const std::function<bool(int, int, int)>& test) {
        const Rect r = card_rect(deck[i], kDeckCardScale);
        return s.client.shot().count(r, test);
    };
    ASSERT_TRUE(
        eventually([&] { return rarity_of(0, legendary_ish) > 500 && rarity_of(1, epic_ish) > 500; }, 10s))
        << "a Legendary card, then an Epic one";
    s.client.keep_shot("inventory_sorted");

    // The upgrade window from the second card's corner.
    const Rect second = card_rect(deck[1], kDeckCardScale);
    s.client.click(Point{second.x + 12, second.y + 12});
    const Rect window{kWindowWidth / 2.0f - 350.0f, kWindowHeight / 2.0f - 365.0f, 700.0f, 730.0f};
    // The buttons' rows, and lines across them above their labels.
    const float amounts_y = window.y + 520.0f + 17.0f;
    const float amounts_line = window.y + 520.0f + 4.0f;
    const float try_y = window.y + 602.0f + 35.0f;
    const float try_line = window.y + 602.0f + 6.0f;
    const auto try_width = [&] {
        const auto found = wide_runs(s.client.shot(), try_line, green_ish, 40);
        return found.size() == 1 ? found[0].second - found[0].first : 0;
    };
    // Once the window has opened: six amount buttons, and a try button that keeps its width.
    std::vector<std::pair<int, int>> amount_buttons;
    int zero_width = 0;
    ASSERT_TRUE(eventually(
        [&] {
            amount_buttons = wide_runs(s.client.shot(), amounts_line, blue_ish, 20);
            const int before = zero_width;
            zero_width = try_width();
            return amount_buttons.size() == 6 && zero_width > 0 && zero_width == before;
        },
        10s))
        << (s.client.keep_shot("failed_upgrade_window"), "the upgrade window");
    const auto current_card = [&](const std::function<bool(int, int, int)>& test) {
        return s.client.shot().count(card_rect(Point{window.x + 175.0f, window.y + 228.0f}, 1.0f), test);
    };
    EXPECT_GT(current_card(epic_ish), 1000) << "the Epic card";

    for (int attempt = 0; attempt < 2; ++attempt) {
        // "+50": the chance asked for 50 and shown ("37.5%" is wider than "0%").
        s.client.click(centre_of(amount_buttons[3], amounts_y));
        ASSERT_TRUE(run.wait_sent("RequestUpgradeCardChance(", attempt + 1)) << s.server.records();
        EXPECT_TRUE(eventually([&] { return try_width() > zero_width + 20; }, 10s)) << "the chance shown";
        if (attempt == 0)
            s.client.keep_shot("inventory_upgrade_chance");
        s.client.click(Point{window.x + 350.0f, try_y});
        ASSERT_TRUE(run.wait_sent("RequestUpgradeCard(", attempt + 1)) << s.server.records();
        // Either answer puts the chance back to 0.
        EXPECT_TRUE(eventually([&] { return std::abs(try_width() - zero_width) <= 2; }, 10s));
        // The success raised the card to Legendary; the failure leaves it there.
        EXPECT_TRUE(eventually(
            [&] { return current_card(legendary_ish) > 1000 && current_card(epic_ish) < 200; }, 10s))
            << "attempt " << attempt;
        s.client.keep_shot(attempt == 0 ? "inventory_upgrade_success" : "inventory_upgrade_failure");
    }
    // Each asked and tried for the card's rarity then and the amount 50.
    for (const char* request : {"RequestUpgradeCardChance(", "RequestUpgradeCard("}) {
        EXPECT_EQ(s.server.count_containing({request, ", Epic, 50)"}), 1u) << s.server.records();
        EXPECT_EQ(s.server.count_containing({request, ", Legendary, 50)"}), 1u);
    }
    s.client.key("Escape");

    // The deck cleared through the confirmation.
    ASSERT_TRUE(eventually(
        [&] {
            return !wide_runs(s.client.shot(), button_y, blue_ish, 20, static_cast<int>(kDeckButtonsX))
                        .empty();
        },
        10s))
        << "the upgrade window closed";
    const auto clear = wide_runs(s.client.shot(), button_y, orange_ish, 20, static_cast<int>(kDeckButtonsX));
    ASSERT_FALSE(clear.empty());
    s.client.click(centre_of(clear[0], button_y));
    // The confirmation's row, and a line across it above the labels.
    const float confirm_y = kWindowHeight / 2.0f - 60.0f + 32.0f + 32.0f;
    const float confirm_line = kWindowHeight / 2.0f - 60.0f + 32.0f + 6.0f;
    std::vector<std::pair<int, int>> ok;
    ASSERT_TRUE(eventually(
        [&] {
            ok = wide_runs(s.client.shot(), confirm_line, green_ish, 30);
            return ok.size() == 1;
        },
        10s))
        << "the confirmation's OK";
    s.client.click(centre_of(ok[0], confirm_y));
    ASSERT_TRUE(eventually([&] { return run.sent(packet::InventoryClearDeck{}) == 1; }, 10s))
        << s.server.records();
    EXPECT_TRUE(eventually(
        [&] {
            const Shot shot = s.client.shot();
            return shot.count(Rect{kDeckAreaX, run.top(), 900, 300}, saturated) < 200;
        },
        10s))
        << "no deck card left";
    s.client.keep_shot("inventory_cleared");

    // The filter typed with the pointer on the first row: its "c" moves nothing, and only
    // the orcs' group is left.
    const Rect filter{kCollectionX + kCardFilterBox.x, run.top() + kCardFilterBox.y, kCardFilterBox.width,
                      kCardFilterBox.height};
    s.client.click(Point{filter.x + filter.width / 2, filter.y + filter.height / 2});
    s.client.move(run.row(0));
    s.client.type("orc");
    EXPECT_TRUE(eventually([&] { return run.rows_shown() == 1; }, 10s)) << "the orcs alone";
    s.client.keep_shot("inventory_filtered");
    EXPECT_EQ(s.server.count_containing({"RequestInventoryCardToDeck"}), 2u) << s.server.records();

    // Back up to the craft grid: the royal guard crafted.
    s.client.wheel(kWheelAt, -(kPageNotches + 2));
    ASSERT_TRUE(eventually(
        [&] {
            const auto offset = run.page_offset();
            return offset && std::abs(*offset) < 4.0f;
        },
        10s))
        << (s.client.keep_shot("failed_page_up"), "the page's top");
    s.client.click(run.craft.centres[craftable]);
    const Rect craft_window{kWindowWidth / 2.0f - 300.0f, kWindowHeight / 2.0f - 350.0f, 600.0f, 700.0f};
    const float craft_line = craft_window.y + 552.0f + 6.0f;
    std::vector<std::pair<int, int>> craft_button;
    int craft_width = 0;
    ASSERT_TRUE(eventually(
        [&] {
            const int before = craft_width;
            craft_button = wide_runs(s.client.shot(), craft_line, green_ish, 40);
            craft_width = craft_button.size() == 1 ? craft_button[0].second - craft_button[0].first : 0;
            return craft_width > 0 && craft_width == before;
        },
        10s))
        << (s.client.keep_shot("failed_craft_window"), "the craft window");
    s.client.keep_shot("inventory_craft_window");
    s.client.click(centre_of(craft_button[0], craft_window.y + 552.0f + 32.0f));
    ASSERT_TRUE(eventually([&] { return run.sent(packet::RequestCardCraft{"royal_guard"}) == 1; }, 10s))
        << s.server.records();
    // The server took the gem: no card of the grid is craftable any more.
    EXPECT_TRUE(eventually([&] { return unfaded(s.client.shot(), run.craft).empty(); }, 10s));
    EXPECT_EQ(s.server.count_containing({"RequestCardCraft"}), 1u);
}

}  // namespace
}  // namespace quillfen
