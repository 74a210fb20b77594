/*
 * Runs the inventory page in two halves. render draws the page and notes what buttons, drops and
 * windows ask for in requests_; the next update takes those notes, sends the packets and changes
 * the inventory. This keeps sending and moving cards out of the drawing code, which often holds
 * the inventory lock or walks the deck list. Cards move locally after their request was sent, so a
 * failed send leaves the inventory as it was. Window and drag state lives in guarded fields that
 * on_leave clears.
 */
#include "scenes/inventory/inventory_scene.hpp"

#include <utility>  // move, exchange

#include <raylib.h>  // mouse, keys, fills, frame time

#include "cards/card_draw.hpp"
#include "core/app/app.hpp"
#include "core/scene_inboxes.hpp"
#include "lib/log.hpp"
#include "scenes/inventory/craft_section.hpp"
#include "scenes/inventory/deck_sort.hpp"
#include "scenes/inventory/inventory_layout.hpp"
#include "scenes/inventory/upgrade_window.hpp"
#include "scenes/inventory/window_widgets.hpp"
#include "scenes/panels/card_panel.hpp"
#include "scenes/panels/item_panel.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "scenes/panels/scene_outbox.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

using namespace inventory;

namespace {

Point mouse_point() {
    const Vector2 m = GetMousePosition();
    return Point{m.x, m.y};
}

void fill(Rect r, Color c) {
    DrawRectangleRec(Rectangle{r.x, r.y, r.width, r.height}, c);
}

void veil(const RlBackend& backend) {
    fill(Rect{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y}, palette::kVeil);
}

// A modal, closable window with a title tab and the bubble animation, centred on the screen.
void open_centred_window(RlBackend& backend, const char* id, const char* title, float width, float height) {
    // An existing window is left alone, so callers can call this every frame while the window
    // should be open.
    if (backend.gui_has_window(id))
        return;
    const Point screen = backend.screen_size;
    backend.gui_create_window(
        id, Animation::default_bubble(),
        Rect{screen.x / 2.0f - width / 2.0f, screen.y / 2.0f - height / 2.0f, width, height}, true, false,
        true, title, kWindowModal);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool overlaps(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void draw_upgrade_icon(RlBackend& backend, Rect card, bool selected) {
    if (selected)
        backend.use_shader("select");
    backend.render_tex(backend.get_static_tex("upgrade"),
                       Rect{card.x, card.y, kUpgradeCorner, kUpgradeCorner}, Point{}, false, 0.0f);
    // Shader mode is ended just when it was begun above, so an unselected icon leaves the current
    // mode alone.
    if (selected)
        EndShaderMode();
}

// The sizes the page's height depends on.
float page_height(App& app, InventoryScene& scene, float width) {
    // The temporary lock ends with this statement, before the inventory is locked. The grid's draw
    // nests them the other way, inventory first and then list, so holding both here would reverse
    // that order.
    const std::size_t craft = scene.craft_list.lock()->size();
    auto view = app.inventory.lock();
    const std::size_t deck = view->has_value() ? (*view)->deck.list.size() : 0;
    return page_content_height(craft, deck, width);
}

}  // namespace

// The inbox is looked up through services, because registry has already been moved from by then.
InventoryScene::InventoryScene(std::shared_ptr<ServiceContainer> registry)
    : services(std::move(registry)), inbox_(services->get<InventoryInbox>()) {}

void InventoryScene::update(const SceneFrame& frame) {
    // Taking the requests and leaving an empty set means each one is tried once; after a failed
    // send the player has to ask again.
    InventoryRequests asked = std::exchange(requests_, InventoryRequests{});
    App& app = frame.app;
    Outbox& outbox = frame.outbox;

    if (asked.sort) {
        // The lock lasts for this if statement alone, so the later steps can lock the inventory
        // themselves.
        if (auto view = app.inventory.lock(); view->has_value())
            sort_deck((*view)->deck, *asked.sort);
    }
    if (asked.clear_deck)
        confirm_clear_deck_open = true;
    if (asked.upgrade) {
        // An upgrade already in progress is kept, and the new card is dropped.
        auto upgrading = inbox_->upgrade_card.lock();
        if (!*upgrading)
            *upgrading = std::move(*asked.upgrade);
    }
    // The C key and the drop on the collection share one path; if both were asked for, both are
    // handled in this order.
    for (const std::optional<RenderCard>* leaving : {&asked.to_collection, &asked.dropped_on_collection}) {
        // alter_inventory sends first and moves the card only once the request went out.
        if (leaving->has_value() && !app.alter_inventory(**leaving, outbox))
            notice_not_sent(app);
    }
    if (asked.dropped_on_deck)
        move_into_deck(app, outbox, *asked.dropped_on_deck);
    if (asked.panel_to_deck)
        move_card_to_deck(app, outbox, *asked.panel_to_deck);
    // This handles the answer to the clear question; when nothing was pressed or closed it returns
    // at once.
    answer_clear_deck(frame, asked);
    if (asked.craft)
        craft_card_now(app, outbox, frame.backend, *asked.craft, craft_card);
    if (asked.upgrade_ask)
        send_upgrade_asks(app, outbox, *asked.upgrade_ask,
                          UpgradeFields{inbox_->upgrade_amount, inbox_->upgrade_chance});
    // Leaving comes last, so the other requests of the same frame are still carried out before the
    // app state changes.
    if (asked.back)
        app.set_main_menu();
}

// Moves a dropped card from the collection to the deck in three steps: check under the lock, send
// without it, then lock and check again before changing anything.
void InventoryScene::move_into_deck(App& app, Outbox& outbox, const RenderCard& card) {
    const auto in_collection = [&](const PlayerLocalInventory& inv) {
        return inv.cards.map.contains(card.id);
    };
    {
        // This block ends the lock before the send.
        auto view = app.inventory.lock();
        if (!view->has_value())
            return;
        if (!in_collection(**view)) {
            log::warn(kAppTarget, "Dropped card \"{}\" is no longer in the collection: not moved",
                      card.card.id);
            return;
        }
    }
    // The packet names the card by card.card.id and rarity, while the local maps are keyed by
    // card.id.
    if (!send_or_notice(app, outbox, packet::RequestInventoryCardToDeck{card.card.id, card.card.rarity}))
        return;
    auto view = app.inventory.lock();
    // The inventory was unlocked during the send, so the card may be gone by now; moving it
    // regardless would add a card to the deck that the collection no longer had.
    if (!view->has_value() || !in_collection(**view))
        return;
    PlayerLocalInventory& inv = **view;
    inv.cards.map.erase(card.id);
    // The collection's list is rebuilt from its map after the erase, so it does not keep showing
    // the moved card. Regrouping waits until both sides have changed.
    inv.cards.rebuild();
    inv.deck.add(card.id, card);
    inv.regroup_cards();
}

// Settles the clear question. OK outranks NO and closing if they arrive together. OK with a failed
// send keeps the window for another try, unless it was closed as well; then it goes away and the
// deck stays.
void InventoryScene::answer_clear_deck(const SceneFrame& frame, const InventoryRequests& asked) {
    bool ok = asked.clear_ok;
    if (!ok && !asked.clear_no && !asked.clear_closed)
        return;
    // Not sent: the deck stays, and so does the question unless it was closed.
    if (ok && !send_or_notice(frame.app, frame.outbox, packet::InventoryClearDeck{})) {
        ok = false;
        if (!asked.clear_closed)
            return;
    }
    frame.backend.gui_close_window(kConfirmClearDeckId);
    if (ok) {
        auto view = frame.app.inventory.lock();
        if (view->has_value()) {
            PlayerLocalInventory& inv = **view;
            // Cards are copied into the collection before the deck is emptied, since the deck's
            // map is their source here.
            for (const auto& [id, card] : inv.deck.map)
                inv.cards.add(id, card);
            // Map and list are cleared together, because the header counts the map and the grid
            // draws the list.
            inv.deck.map.clear();
            inv.deck.list.clear();
            inv.regroup_cards();
        }
    }
    confirm_clear_deck_open = false;
}

// Draws the page in a fixed order, where later parts cover earlier ones and the deck's position
// depends on the acc returned by the craft grid.
void InventoryScene::render(const SceneFrame& frame) {
    App& app = frame.app;
    RlBackend& backend = frame.backend;
    const Point screen = backend.screen_size;

    // 1. The page.
    const Rect content{0.0f, 0.0f, screen.x - kScrollBarWidth, page_height(app, *this, screen.x)};
    const auto [scroll, visible, result] = backend.gui_render_scroll_panel(
        kInventoryPageId, {kCardPanelId, kItemPanelId}, Rect{0.0f, 0.0f, screen.x, screen.y}, content);
    // Everything up to the matching end is clipped to the panel's visible part, and the craft grid
    // reads this clip to choose which cards to draw.
    backend.begin_scissor_mode(visible);
    ClearBackground(palette::kTable);
    App::render_wooden_table();

    // 2. Back.
    const std::vector<GuiEntity> back{RlBackend::gui_big_button_no_border(backend.gui_layer, "Back")};
    if (backend.gui_render_entities(back, false, scroll.x + kBackAt.x, scroll.y + kBackAt.y, kBackRowHeight)
            .front()
            .result.clicked())
        requests_.back = true;

    // 3. and 4. The craft section.
    backend.render_section_title("Craft", palette::kOutline, scroll.y + kCraftTitleY);
    render_player_inventory_items(app, scroll.x + kItemPanelAt.x, scroll.y + kItemPanelAt.y,
                                  kItemPanelHeightShare * screen.y);
    // This is the top of the grid's first row, used when there is no inventory, so the deck header
    // still has a place.
    float acc = scroll.y + kItemPanelAt.y;
    {
        // The lock is confined to this block because render_deck_header below takes the same lock.
        auto view = app.inventory.lock();
        if (view->has_value())
            acc = render_craft_grid(app, (*view)->items, scroll, craft_list, craft_card);
    }

    // 5. to 7. The deck.
    render_deck_header(app, acc);
    const float top = deck_top(acc);
    {
        auto view = app.inventory.lock();
        if (view->has_value())
            render_deck_grid(**view, top);
    }

    // 8. to 10. The drop zones and the collection.
    deck_area.assign(inventory::deck_area(top, screen.x));
    // The panel is given app and not the locked view, so the deck grid's lock has to be released
    // by this point.
    CardPanelDraw cards = render_player_inventory_cards(app, kCollectionX, top, kDeckAreaHeight);
    if (cards.to_deck)
        requests_.panel_to_deck = std::move(cards.to_deck);
    drop_deck_card(top);
    // The clip ends here so that dragged cards and windows can be drawn over the whole screen.
    backend.end_scissor_mode();

    // 12. and 13. What is dragged, above the page.
    if (auto dragged = dragged_deck_card.lock(); dragged->has_value()) {
        (*dragged)->scale = 1.0f;
        (*dragged)->pos = mouse_point();
        render_card(backend, **dragged);
    }
    drop_collection_card(app);

    // 14. to 16. The windows.
    render_upgrade_window(frame.dt);
    render_clear_deck_confirmation();
    // A card comes back just in the frame "craft" was pressed, so an earlier request still waiting
    // is not overwritten with nothing.
    if (std::optional<Card> craft = render_craft_window(app, craft_card))
        requests_.craft = std::move(craft);
}

void InventoryScene::render_deck_header(App& app, float acc) {
    RlBackend& backend = rl();
    std::size_t cards = 0;
    // The count comes from the map, and the lock is gone again before the title is drawn.
    if (auto view = app.inventory.lock(); view->has_value())
        cards = (*view)->deck.map.size();
    backend.render_section_title(deck_counter_text(cards), deck_counter_color(cards),
                                 acc + kDeckCounterBelow);

    std::vector<GuiEntity> row;
    for (const DeckButton& button : kDeckButtons) {
        if (!row.empty())
            row.push_back(GuiEntity{GuiEntity::Spacer{12.0f}});
        row.push_back(
            RlBackend::gui_smallest_button(backend.gui_layer, backend.trans(button.key), button.background));
    }
    const std::vector<GuiDraw> drawn = backend.gui_render_entities(
        row, false, kDeckButtonsX, acc + kDeckButtonsBelow, kDeckButtonsRowHeight);
    bool clicked[kDeckButtons.size()] = {};
    // Spacers sit between the buttons, so button i is entity 2 * i: the four buttons are at 0, 2,
    // 4 and 6. Results are stored by action and not by position, so the table can be reordered;
    // every action's value must stay below the number of buttons.
    for (std::size_t i = 0; i < kDeckButtons.size(); ++i)
        clicked[static_cast<std::size_t>(kDeckButtons[i].action)] = drawn[2 * i].result.clicked();
    if (clicked[static_cast<std::size_t>(DeckAction::ClearDeck)])
        requests_.clear_deck = true;
    if (const std::optional<DeckSortKey> sort =
            deck_sort_choice(clicked[static_cast<std::size_t>(DeckAction::SortByRarity)],
                             clicked[static_cast<std::size_t>(DeckAction::SortByTier)],
                             clicked[static_cast<std::size_t>(DeckAction::SortByName)]))
        requests_.sort = sort;
}

// Runs with the inventory locked by the caller and walks the deck list, so presses are noted as
// copies of the card for update and no card is moved here.
void InventoryScene::render_deck_grid(PlayerLocalInventory& inv, float top) {
    RlBackend& backend = rl();
    const Point mouse = mouse_point();
    const bool live = backend.gui_layer == 0;
    const bool pressed = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    // The key is ignored while a text input has the focus, so typing a "c" does not send a card
    // away.
    const bool key_c = IsKeyPressed(KEY_C) && !backend.gui_text_input_focused();
    // The centres are computed from the same list the loop walks, so index i is valid in both.
    const std::vector<Point> centres = deck_grid_layout(inv.deck.list.size(), top, backend.screen_size.x);
    const Rect screen{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y};
    for (std::size_t i = 0; i < inv.deck.list.size(); ++i) {
        RenderCard& card = inv.deck.list[i];
        // Hit tests use where the card was drawn last frame.
        const Rect r = card_rect(card.pos, card.scale);
        card.scale = kDeckCardScale;
        card.pos = centres[i];
        card.hovered = live && contains_point(r, mouse);
        if (!card.hovered) {
            // A card scrolled out of the page's view is laid out but neither composed nor drawn.
            if (overlaps(card_rect(card.pos, card.scale), screen)) {
                render_card(backend, card);
                draw_upgrade_icon(backend, r, false);
            }
            continue;
        }
        // The card is already known to be hovered, so the mouse lies inside r and testing the
        // right and bottom limits of the corner is enough.
        const bool corner = mouse.x <= r.x + kUpgradeCorner && mouse.y <= r.y + kUpgradeCorner;
        if (corner) {
            backend.cursor = 1;
            // Copied out: upgrade_card is taken by the update, with the inventory released.
            if (pressed && !requests_.upgrade)
                requests_.upgrade = card;
        } else {
            backend.cursor = 2;
            if (pressed) {
                // The drag holds a copy while the card stays in the deck. One drag runs at a time,
                // so where cards overlap the first one hit is taken.
                auto dragged = dragged_deck_card.lock();
                if (!*dragged) {
                    *dragged = card;
                    (*dragged)->show_kinds = true;
                }
            }
            if (key_c)
                requests_.to_collection = card;
        }
        // A hovered card is drawn without the screen test that the others pass through.
        render_card(backend, card);
        draw_upgrade_icon(backend, r, corner);
    }
}

// Shows the collection's drop zone while a deck card is dragged and ends the drag when the button
// is released.
void InventoryScene::drop_deck_card(float top) {
    RlBackend& backend = rl();
    auto dragged = dragged_deck_card.lock();
    if (backend.gui_layer != 0 || !dragged->has_value())
        return;
    const Rect zone = collection_drop_area(top);
    fill(zone, palette::kDropTarget);
    if (!IsMouseButtonReleased(MOUSE_BUTTON_LEFT))
        return;
    // The drop is judged by the mouse position, not by the card's rectangle, so the pointer itself
    // must be inside the zone.
    if (contains_point(zone, mouse_point()))
        requests_.dropped_on_collection = **dragged;
    // The drag ends wherever the button is released. Outside the zone nothing else is needed,
    // because the card never left the deck.
    dragged->reset();
}

// Handles a card dragged out of the collection panel, whose drag state lives in the inventory and
// not in this scene.
void InventoryScene::drop_collection_card(App& app) {
    RlBackend& backend = rl();
    auto view = app.inventory.lock();
    if (!view->has_value())
        return;
    PlayerLocalInventory& inv = **view;
    // The held card is moved in the stored state itself: its drop is tested where it was drawn.
    if (auto* held = std::get_if<DragHeld<RenderCard>>(&inv.dragged_card)) {
        // deck_area was set earlier in the same render, so the zone matches the current scroll
        // position.
        fill(deck_area.snapshot(), palette::kDropTarget);
        held->value.scale = 1.0f;
        held->value.pos = mouse_point();
        render_card(backend, held->value);
        // A held card has not been dropped, so the drop test below is left for a later frame.
        return;
    }
    const RenderCard* dropped = inv.dragged_card.dropped();
    if (dropped && contains_point(deck_area.snapshot(), dropped->pos))
        requests_.dropped_on_deck = *dropped;
}

void InventoryScene::render_upgrade_window(float dt) {
    RlBackend& backend = rl();
    // This lock is held until the method returns, so the window's body works on the stored card
    // itself, and the card cannot be replaced between drawing and the reset below.
    auto card = inbox_->upgrade_card.lock();
    if (!card->has_value())
        return;
    // The window is created if needed, then the veil is drawn, then the window, so it stands above
    // the darkened page.
    open_centred_window(backend, kUpgradeWindowId, "Upgrade", 700.0f, 730.0f);
    veil(backend);
    const WindowDraw drawn = backend.gui_render_window(kUpgradeWindowId, [&](Rect window) {
        if (std::optional<UpgradeAsk> ask = render_upgrade_body(
                window, **card, dt, UpgradeFields{inbox_->upgrade_amount, inbox_->upgrade_chance}))
            requests_.upgrade_ask = std::move(ask);
    });
    if (!drawn.closed)
        return;
    // The amount and chance are reset with the card, so the next upgrade does not open with the
    // old values.
    card->reset();
    inbox_->upgrade_amount.assign(0);
    inbox_->upgrade_chance.assign(0.0f);
    // A press in the frame the window closed is void with it.
    requests_.upgrade_ask.reset();
}

// Draws the question while confirm_clear_deck_open is set. Answers are just noted here;
// answer_clear_deck closes the window and clears the flag.
void InventoryScene::render_clear_deck_confirmation() {
    if (!confirm_clear_deck_open)
        return;
    RlBackend& backend = rl();
    veil(backend);
    open_centred_window(backend, kConfirmClearDeckId, "Confirm", 300.0f, 120.0f);
    const WindowDraw drawn = backend.gui_render_window(kConfirmClearDeckId, [&](Rect body) {
        const std::uint32_t layer = backend.gui_layer;
        const std::vector<GuiEntity> row{
            coloured_big_button(layer, "OK", palette::kPositive),
            GuiEntity{GuiEntity::Spacer{12.0f}},
            coloured_big_button(layer, "NO", palette::kDanger),
        };
        const std::vector<GuiDraw> pressed =
            render_centred_row(backend, row, body.x + body.width / 2.0f, body.y + 32.0f, 64.0f, 64.0f);
        // Entity 1 is the spacer, so the buttons are 0 and 2. The or keeps an answer that update
        // has not yet taken from being overwritten by a later frame without a press.
        requests_.clear_ok = requests_.clear_ok || pressed[0].result.clicked();
        requests_.clear_no = requests_.clear_no || pressed[2].result.clicked();
    });
    requests_.clear_closed = requests_.clear_closed || drawn.closed;
}

// Drops everything tied to this visit, so no window, drag or unanswered question reappears on
// return. craft_list is kept, so the grid need not be built again.
void InventoryScene::on_leave() {
    inbox_->upgrade_card.assign(std::nullopt);
    inbox_->upgrade_amount.assign(0);
    inbox_->upgrade_chance.assign(0.0f);
    craft_card.assign(std::nullopt);
    confirm_clear_deck_open = false;
    dragged_deck_card.assign(std::nullopt);
    // Without this, a press noted by the last render would be carried out by the first update of
    // the next visit.
    requests_ = InventoryRequests{};
}

bool InventoryScene::is_applied(const AppState& state) const {
    return is_state<app_state::Inventory>(state);
}

}  // namespace quillfen
