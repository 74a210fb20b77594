/*
 * Runs the market screen: it draws the listing, the inventory panels and the pop-up windows, and
 * turns clicks into packets. render records what was asked in requests_, and update takes that
 * record and sends the packets. A purchase or sale waits in pending_buy or pending_sale while its
 * window asks the player; the answer passes through requests_, and the pending value is cleared
 * once the packet is sent or the window is gone. The listing and the error to show come from
 * inbox_.
 */
#include "scenes/market/market_scene.hpp"

#include <algorithm>  // min
#include <string>     // texts
#include <utility>    // move, exchange
#include <variant>    // entries

#include <raylib.h>  // the mouse, outlines, fills

#include "cards/card_draw.hpp"
#include "cards/craft_item_tile.hpp"  // item tiles
#include "cards/hover_state.hpp"      // the hovered thing
#include "core/app/app.hpp"
#include "core/outbox.hpp"
#include "core/scene_inboxes.hpp"
#include "messages/packet.hpp"
#include "scenes/market/buy_window.hpp"
#include "scenes/market/market_listing.hpp"
#include "scenes/market/market_text.hpp"
#include "scenes/market/market_widgets.hpp"
#include "scenes/market/sell_window.hpp"
#include "scenes/panels/card_panel.hpp"
#include "scenes/panels/item_panel.hpp"
#include "toolkit/animation.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/window.hpp"

namespace quillfen {

using namespace market;

namespace {

constexpr const char* kErrorWindow = "market_error";
constexpr const char* kErrorFont = "play-30";
// Index into the layout's column arrays; it must stay the Good column, or the name and its preview
// area land in another one.
constexpr std::size_t kGoodColumn = 2;

Point mouse_position() {
    const Vector2 m = GetMousePosition();
    return Point{m.x, m.y};
}

void fill(Rect r, Color color) {
    DrawRectangleRec(Rectangle{r.x, r.y, r.width, r.height}, color);
}

void fill_screen(const RlBackend& backend, Color color) {
    fill(Rect{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y}, color);
}

// A one-line cell text, vertically centred in the row.
void cell_text(const RlBackend& backend, std::string_view text, float x, float row_y, float text_height) {
    backend.render_text(kMarketRowFont, text, palette::kInk, x,
                        row_y + kMarketRowHeight / 2.0f - text_height / 2.0f);
}

// A card as the inventory panel picks it up, under a fresh id.
RenderCard preview_of(const Card& card) {
    RenderCard shown(Id::random(), card);
    shown.pos = Point{};
    shown.rotation = 0.0f;
    shown.scale = 0.5f;
    shown.shadow = true;
    shown.visible = true;
    shown.draw_order = 1;
    shown.animation = Animation{};
    shown.shader = std::nullopt;
    shown.transition_from = std::nullopt;
    shown.transition_to = std::nullopt;
    return shown;
}

}  // namespace

// inbox_ is fetched through services because registry has been moved from by then, which requires
// services to be declared before inbox_.
MarketScene::MarketScene(std::shared_ptr<ServiceContainer> registry)
    : services(std::move(registry)), inbox_(services->get<MarketInbox>()) {}

void MarketScene::update(const SceneFrame& frame) {
    // Taking and resetting in one step means a request is acted on once, even if update runs again
    // before the next render.
    MarketRequests asked = std::exchange(requests_, MarketRequests{});
    RlBackend& backend = frame.backend;
    // Leaving wins over everything else asked for in the same frame: the early return drops the
    // rest of asked.
    if (asked.back) {
        pending_buy.assign(std::nullopt);
        close_buy_window(backend);
        frame.app.set_main_menu();
        return;
    }
    if (asked.search)
        send_or_show_error(frame.outbox, packet::MarketSearchRequest{*asked.search});
    // A listing the server cannot be asked for leaves the filter as it was.
    if (asked.listing && send_or_show_error(frame.outbox, packet::MarketRequest{*asked.listing}))
        filter.assign(*asked.listing);
    if (asked.to_deck)
        move_card_to_deck(frame.app, frame.outbox, *asked.to_deck);
    if (asked.buy) {
        // The lock is kept from the check to the reset, so the lot cannot change between being
        // sent and being cleared. The filter is read after the listing step above, so the buy
        // carries a filter assigned in this same call.
        auto lot = pending_buy.lock();
        // Not sent: the question stays open under the error.
        if (lot->has_value() &&
            send_or_show_error(frame.outbox,
                               packet::MarketBuy{filter.snapshot(), (*lot)->seller_id, (*lot)->id})) {
            close_buy_window(backend);
            *lot = std::nullopt;
        }
    }
    if (asked.sell) {
        auto sale = pending_sale.lock();
        // Not sent: no sound, and the window stays open under the error with what was typed.
        if (sale->has_value() && send_or_show_error(frame.outbox, packet::MarketSell{**sale})) {
            backend.play_sound("gui_buy", 1.0f);
            close_sell_window(backend);
            *sale = std::nullopt;
        }
    }
}

// A click recorded in the last frame would otherwise be carried out when the market is entered
// again.
void MarketScene::on_leave() {
    requests_ = MarketRequests{};
}

bool MarketScene::is_applied(const AppState& state) const {
    return is_state<app_state::Market>(state);
}

Rect MarketScene::get_market_bounds() {
    return market_layout(rl().screen_size).box;
}

void MarketScene::render(const SceneFrame& frame) {
    App& app = frame.app;
    RlBackend& backend = frame.backend;
    App::render_wooden_table();

    const GuiEntity back = RlBackend::gui_big_button_no_border(backend.gui_layer, backend.trans("back"));
    if (backend.gui_render_entity(back, false, false, 32.0f, 32.0f, 70.0f).result.clicked()) {
        requests_.back = true;
        return;
    }

    const MarketLayout layout = market_layout(backend.screen_size);
    const Point mouse = mouse_position();
    {
        // The lots stay locked to the end of the block, because the rows made from them are drawn
        // beside the lots themselves and both must describe one listing.
        const auto goods = inbox_->goods.lock();
        refresh_market_page(page_, inbox_->pages.load(std::memory_order_relaxed), *goods, layout.column_w,
                            app, backend);
        const Rect& box = layout.box;
        // raylib takes roundness as a share of the shorter side, so dividing by that side keeps
        // the corners the same size in pixels for any box.
        DrawRectangleRoundedLinesEx(Rectangle{box.x, box.y, box.width, box.height},
                                    4.0f / std::min(box.width, box.height), 5, 4.0f, palette::kOutline);
        // A listing still waiting for update is the starting point if there is one, so a second
        // click adds to the first. The filter itself changes only once the request is sent.
        MarketFilter wanted = requests_.listing.value_or(filter.snapshot());
        bool request = render_titles(backend, layout, wanted);
        // The call stands before || so that it runs, and draws, even when a title was already
        // clicked.
        request = render_search(backend, layout) || request;
        request = render_page_bar(backend, layout, goods->size(), wanted) || request;
        render_lots(backend, app, layout, mouse, *goods);
        // Comes after render_lots so that a press and release within one frame leaves no preview
        // behind.
        release_previews(backend, mouse);
        if (request)
            requests_.listing = std::move(wanted);
    }
    CardPanelDraw cards = render_player_inventory_cards(app, layout.card_panel.x, layout.card_panel.y,
                                                        layout.card_panel.height);
    if (cards.to_deck)
        requests_.to_deck = std::move(cards.to_deck);
    render_player_inventory_items(app, layout.item_panel.x, layout.item_panel.y, layout.item_panel.height);
    // Drawn after both panels so that the card in hand lies over them; the windows come last and
    // cover both.
    render_preview_card(backend, mouse);
    render_drops(backend, app, layout, mouse);
    render_buy(backend);
    render_sell(backend);
    render_error(backend);
}

// On failure the inbox gets the error that render_error shows, and false tells the caller to keep
// its pending state.
bool MarketScene::send_or_show_error(Outbox& outbox, const Packet& packet) {
    if (outbox.send(packet))
        return true;
    inbox_->error.assign(MarketError::GeneralError);
    return false;
}

bool MarketScene::render_titles(RlBackend& backend, const MarketLayout& layout, MarketFilter& wanted) {
    const char* arrow = wanted.dir == SortDirection::Asc ? "sort_up" : "sort_down";
    bool changed = false;
    for (std::size_t i = 0; i < kMarketColumns.size(); ++i) {
        const MarketColumn& column = kMarketColumns[i];
        std::vector<GuiEntity> row;
        if (column.sortable) {
            row.push_back(GuiEntity{GuiEntity::Texture{arrow, Point{24.0f, 24.0f}, {}}});
            row.push_back(GuiEntity{GuiEntity::Spacer{12.0f}});
        }
        // Cut to its column, so that no title runs into the next or wraps at the window's edge.
        row.push_back(RlBackend::gui_text_bold(backend.gui_layer, 24, page_.titles[i], palette::kInk, 0.0f));
        bool clicked = false;
        // A click on any element counts, so the arrow sorts as well as the text.
        for (const GuiDraw& draw :
             backend.gui_render_entities(row, false, layout.column_x[i], layout.titles_y, 22.0f))
            clicked = clicked || draw.result.clicked();
        if (clicked) {
            market_sort_by(wanted, column);
            changed = true;
        }
    }
    return changed;
}

bool MarketScene::render_search(RlBackend& backend, const MarketLayout& layout) {
    const GuiResult typed =
        backend.gui_render_text_input("market_filter", layout.search, std::string("Search"));
    const auto* changed = std::get_if<GuiResult::TextChanged>(&typed.value);
    if (changed == nullptr)
        return false;
    // Cleared text asks for the plain listing again, with wanted as it stands; other text goes out
    // as a search of its own and asks for no listing.
    if (changed->text.empty())
        return true;
    requests_.search = changed->text;
    return false;
}

bool MarketScene::render_page_bar(RlBackend& backend, const MarketLayout& layout, std::size_t lot_count,
                                  MarketFilter& wanted) {
    const std::uint32_t layer = backend.gui_layer;
    // Listed from the right edge inwards. The loop below knows the buttons by their positions 0
    // and 2, so changing the order means changing those too.
    const std::vector<GuiEntity> bar{
        RlBackend::gui_small_button(layer, backend.trans("next"), palette::kPositive),
        GuiEntity{GuiEntity::Spacer{12.0f}},
        RlBackend::gui_small_button(layer, backend.trans("back"), palette::kNotice),
        GuiEntity{GuiEntity::Spacer{12.0f}},
        RlBackend::gui_text(layer, 24, std::to_string(lot_count), palette::kInk, 0.0f),
    };
    float x = layout.bar_right;
    bool next = false;
    bool previous = false;
    for (std::size_t i = 0; i < bar.size(); ++i) {
        const GuiDraw draw =
            backend.gui_render_entity(bar[i], true, false, x, layout.bar_y, kMarketRowHeight);
        x += draw.advance;
        next = next || (i == 0 && draw.result.clicked());
        previous = previous || (i == 2 && draw.result.clicked());
    }
    // One page step at most is made per frame: a successful "next" keeps "back" from being
    // evaluated.
    return (next && market_next_page(wanted, lot_count)) || (previous && market_previous_page(wanted));
}

void MarketScene::render_lots(RlBackend& backend, App& app, const MarketLayout& layout, Point m,
                              const std::vector<MarketLot>& lots) {
    // The height counts every lot, not just the drawn ones, so that scrolling spans the page: 100
    // lots make 3200 pixels.
    const Rect content{0.0f, 0.0f, layout.content_w, kMarketRowHeight * static_cast<float>(lots.size())};
    const auto [scroll, view, panel] =
        backend.gui_render_scroll_panel("market_goods", {}, layout.box, content);
    (void)panel;
    // Rows reaching past the view are clipped from here on; the matching end call must come before
    // anything outside the list is drawn.
    backend.begin_scissor_mode(view);
    fill(view, palette::kPanel);

    bool dragging = false;
    {
        // Read once into a flag, so that the inventory is not kept locked while the rows are
        // drawn.
        const auto inventory = app.inventory.lock();
        dragging = inventory->has_value() && ((*inventory)->dragged_card.held() != nullptr ||
                                              (*inventory)->dragged_item.held() != nullptr);
    }
    const Rect& box = layout.box;
    // A row cut by the box's edge still has its full rectangle, so without this test a press just
    // outside the box could start a preview.
    const bool outside = m.x < box.x || m.x > box.x + box.width || m.y < box.y || m.y > box.y + box.height;
    const bool no_modal = backend.gui_layer == 0;
    // The highlight starts 40 pixels in and is 52 narrower than the box, so unscrolled it ends 12
    // short of the right edge, where content_w ends too.
    const float highlight_x = box.x + scroll.x + 40.0f;
    const float highlight_w = box.width - 52.0f;
    const float good_x = layout.column_x[kGoodColumn];
    const float good_w = layout.column_w[kGoodColumn];
    const std::uint32_t layer = backend.gui_layer;

    // Only the rows in view are drawn; the page's rows were made when it arrived.
    const auto [first, last] =
        market_visible_rows(layout, scroll.y, view, std::min(lots.size(), page_.rows.size()));
    // The range was bounded by the shorter of lots and rows, so i is valid in both.
    for (std::size_t i = first; i < last; ++i) {
        const MarketLot& lot = lots[i];
        const MarketRow& row = page_.rows[i];
        const float y = market_row_y(layout, scroll.y, i);

        if (Rect{highlight_x, y, highlight_w, kMarketRowHeight}.contains(m.x, m.y) && no_modal && !dragging) {
            backend.cursor = 1;
            fill(Rect{highlight_x, y, highlight_w, kMarketRowHeight}, palette::kActionTint);
        }

        // Element 0 is the "$" button; clicks on the coin or the price are not looked at.
        if (backend
                .gui_render_entities(market_price_cell(layer, row.price), false, layout.column_x[0], y,
                                     kMarketRowHeight)[0]
                .result.clicked()) {
            // Both steps come before render_buy in this frame, which discards a lot that has no
            // window.
            pending_buy.assign(lot);
            open_buy_window(backend);
        }

        std::vector<GuiEntity> good_cell;
        if (!row.icon.empty())
            good_cell.push_back(
                GuiEntity{GuiEntity::Texture{row.icon, Point{kMarketIconSize, kMarketIconSize}, {}}});
        good_cell.push_back(RlBackend::gui_text(layer, 24, row.name, row.name_color, 0.0f));
        backend.gui_render_entities(good_cell, false, good_x, y, kMarketRowHeight);

        // A press, not a click, starts the preview, because it lasts only until the button is
        // released. A lot whose card or item was not found previews nothing.
        if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT) &&
            Rect{good_x, y, good_w, kMarketRowHeight}.contains(m.x, m.y) && no_modal && !outside) {
            if (row.item)
                preview_item.assign(RenderCraftItem(*row.item, lot.q));
            else if (row.card)
                preview_card.assign(preview_of(*row.card));
        }

        cell_text(backend, row.quantity, layout.column_x[1], y, page_.text_height);
        cell_text(backend, row.per_unit, layout.column_x[3], y, page_.text_height);
        cell_text(backend, row.seller, layout.column_x[4], y, page_.text_height);
    }
    backend.end_scissor_mode();
}

void MarketScene::release_previews(RlBackend&, Point mouse) {
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) {
        preview_card.assign(std::nullopt);
        preview_item.assign(std::nullopt);
    }
    // The item is handed to the shared hover state on each frame until release, with the tooltip
    // placed 50 pixels right of the mouse.
    if (const std::optional<RenderCraftItem> item = preview_item.snapshot()) {
        hover_state().hovered = *item;
        hover_state().tooltip_pos = Point{mouse.x + 50.0f, mouse.y};
    }
}

void MarketScene::render_preview_card(RlBackend& backend, Point mouse) {
    auto card = preview_card.lock();
    if (card->has_value()) {
        (*card)->pos = mouse;
        (*card)->scale = 1.0f;
        render_card(backend, **card);
    }
}

void MarketScene::render_drops(RlBackend& backend, App& app, const MarketLayout& layout, Point mouse) {
    // Stays locked to the end, since the dragged things are read, and the held card is moved,
    // inside the inventory itself.
    auto inventory = app.inventory.lock();
    if (!inventory->has_value())
        return;
    PlayerLocalInventory& local = **inventory;
    std::optional<SellRequestMessage> dropped;
    if (const RenderCraftItem* held = local.dragged_item.held()) {
        fill(layout.box, palette::kDropTarget);
        backend.gui_render_entity(craft_item_tile(*held, 144.0f, backend.gui_layer, false), false, false,
                                  mouse.x - 72.0f, mouse.y - 72.0f, 144.0f);
    } else if (const RenderCraftItem* item = local.dragged_item.dropped();
               item && market_box_contains(layout, mouse)) {
        // An item is offered with the whole count that was dragged, a card below with a count of
        // 1. A drop outside the box offers nothing.
        dropped = SellRequestMessage{MarketEntry{market_entry::Item{item->item.ty}}, 0, item->num, 0};
    }
    // Tested apart from the item above; if both gave a drop, the card's request would replace the
    // item's.
    if (auto* held = std::get_if<DragState<RenderCard>::Held>(&local.dragged_card)) {
        fill(layout.box, palette::kDropTarget);
        held->value.pos = mouse;
        held->value.scale = 1.0f;
        render_card(backend, held->value);
    } else if (const RenderCard* card = local.dragged_card.dropped();
               card && market_box_contains(layout, mouse)) {
        dropped =
            SellRequestMessage{MarketEntry{market_entry::Card{card->card.id, card->card.rarity}}, 0, 1, 0};
    }
    if (dropped) {
        // Stored before render_sell runs, and with the window opened at once, because a sale
        // without a window is discarded there.
        pending_sale.assign(std::move(dropped));
        open_sell_window(backend);
    }
}

void MarketScene::render_buy(RlBackend& backend) {
    auto lot = pending_buy.lock();
    if (!lot->has_value())
        return;
    // Closed from outside (the scene was left meanwhile): the question is void.
    if (!backend.gui_has_window(std::string(kBuyWindow))) {
        *lot = std::nullopt;
        return;
    }
    // The lot stays set after a Buy answer, as update still needs its ids for the packet.
    if (render_buy_window(backend, **lot) == BuyAnswer::Buy)
        requests_.buy = true;
    // Cancel or a close during the call above has removed the window, so the lot goes in the same
    // frame.
    if (!backend.gui_has_window(std::string(kBuyWindow)))
        *lot = std::nullopt;
}

// Works like render_buy: without its window the sale is dropped, a Sell answer leaves it for
// update to send, and a window closed while drawing clears it.
void MarketScene::render_sell(RlBackend& backend) {
    auto sale = pending_sale.lock();
    if (!sale->has_value())
        return;
    if (!backend.gui_has_window(std::string(kSellWindow))) {
        *sale = std::nullopt;
        return;
    }
    if (render_sell_window(backend, **sale) == SellAnswer::Sell)
        requests_.sell = true;
    if (!backend.gui_has_window(std::string(kSellWindow)))
        *sale = std::nullopt;
}

void MarketScene::render_error(RlBackend& backend) {
    // The error is drawn again each frame until its window reports that it closed; only then is it
    // cleared.
    auto error = inbox_->error.lock();
    if (!error->has_value())
        return;
    const std::string text = backend.trans(translation_key(**error));
    const Vector2 size = backend.get_text_size(text, kErrorFont);
    if (!backend.gui_has_window(kErrorWindow)) {
        const Point screen = backend.screen_size;
        // The extra 32 pixels become a margin of 16 on each side once the text is centred: a text
        // of 400 x 30 makes a window of 432 x 62.
        const float w = size.x + 32.0f;
        const float h = size.y + 32.0f;
        backend.gui_create_window(kErrorWindow, Animation::default_bubble(),
                                  Rect{screen.x / 2.0f - w / 2.0f, screen.y / 2.0f - h / 2.0f, w, h}, true,
                                  false, false, std::nullopt, kWindowModal);
    }
    // Painted before the window, so it darkens everything drawn so far but not the message.
    fill_screen(backend, Color{0, 0, 0, 230});
    const WindowDraw drawn = backend.gui_render_window(kErrorWindow, [&](Rect r) {
        backend.render_text(kErrorFont, text, palette::kInk, r.x + r.width / 2.0f - size.x / 2.0f,
                            r.y + r.height / 2.0f - size.y / 2.0f);
    });
    if (drawn.closed)
        *error = std::nullopt;
}

}  // namespace quillfen
