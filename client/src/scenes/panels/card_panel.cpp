/*
 * Draws the card collection and turns mouse and keys into changes of the local inventory. One call
 * shows the gold, then locks the inventory and applies sort clicks before it draws the rows, so a
 * new order shows in the same frame. The drag state lives in the inventory between calls and is
 * advanced once at the end of each. Key C is only reported: the caller passes the card to
 * move_card_to_deck after the drawing has returned, because that method locks the inventory itself
 * and sends a request between its two locks.
 */
#include "scenes/panels/card_panel.hpp"

#include <cstddef>  // row index
#include <string>   // row texts

#include <raylib.h>  // mouse, keys, fills

#include "cards/card_draw.hpp"
#include "cards/rarity_colors.hpp"
#include "core/app/app.hpp"
#include "lib/log.hpp"
#include "scenes/panels/panel_draw.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "scenes/panels/scene_outbox.hpp"
#include "toolkit/color.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

constexpr const char* kRowFont = "play-24";
// The sort row's button labels in entity order; drawn right to left, they read N R T Q.
constexpr const char* kSortLabels[] = {"Q", "T", "R", "N"};

// The gold row: coin, spacer, the player's gold in white.
void gold_row(RlBackend& backend, const PlayerProfile& profile, float x, float y) {
    const std::vector<GuiEntity> row{
        GuiEntity{GuiEntity::Texture{"coin", Point{32.0f, 32.0f}, {}}},
        GuiEntity{GuiEntity::Spacer{12.0f}},
        RlBackend::gui_text(backend.gui_layer, 30, std::to_string(profile.gold), palette::kWhite, 0.0f),
    };
    // Only y is offset: the row lies kGoldRowAbove over the panel's top edge, outside the scroll
    // area.
    backend.gui_render_entities(row, false, x, y - kGoldRowAbove, 30.0f);
}

// The sort row, right-aligned at x + 344; which buttons were clicked.
SortClicks sort_row(RlBackend& backend, float x, float y) {
    std::vector<GuiEntity> row;
    for (const char* label : kSortLabels) {
        if (!row.empty())
            row.push_back(GuiEntity{GuiEntity::Spacer{12.0f}});
        row.push_back(RlBackend::gui_smallest_button(backend.gui_layer, label, palette::kAction));
    }
    const std::vector<GuiDraw> drawn =
        backend.gui_render_entities(row, true, x + kPanelWidth, y - kSortRowAbove, 24.0f);
    // Spacers sit between the buttons, so the buttons are at the even places: Q at 0, T at 2, R at
    // 4 and N at 6. A change to kSortLabels or to the spacing has to be matched here.
    return SortClicks{drawn[0].result.clicked(), drawn[2].result.clicked(), drawn[4].result.clicked(),
                      drawn[6].result.clicked()};
}

// The target rectangle has no size, so the text is centred on the point (cx, cy) itself.
void centred_text(const RlBackend& backend, const std::string& text, Color color, float cx, float cy) {
    backend.render_text_centered_ex(kRowFont, text, color, Rect{cx, cy, 0.0f, 0.0f}, 0.0f);
}

// Offsets across are from the scrolled origin, those down from the row's own top. The box spans
// row_y + 4 to row_y + 60; the figures for tier, attack and debuff share the line at row_y + 16,
// with the name below them.
void draw_row(const RlBackend& backend, const CardGroup<Card>& group, const std::string& name, Point origin,
              float row_y, bool hovered) {
    const Rectangle box{origin.x + 20.0f, row_y + 4.0f, 292.0f, 56.0f};
    const Color rarity = rarity_row_color(group.card.rarity);
    DrawRectangleRounded(box, 1.0f / 14.0f, 5, hovered ? palette::kPanelHover : palette::kPanel);
    DrawRectangleRoundedLinesEx(box, 1.0f / 14.0f, 5, 4.0f, rarity);
    const Vector2 size = backend.get_text_size(name, kRowFont);
    backend.render_text(kRowFont, name, rarity, origin.x + 48.0f, row_y + 48.0f - size.y / 2.0f);
    centred_text(backend, "x" + std::to_string(group.count), palette::kInk, origin.x + 284.0f, row_y + 32.0f);
    centred_text(backend, "T" + std::to_string(group.card.tier.value), palette::kInk, origin.x + 32.0f,
                 row_y + 16.0f);
    centred_text(backend, std::to_string(group.card.get_quality_attack()), palette::kAttackFigure,
                 origin.x + 64.0f, row_y + 16.0f);
    centred_text(backend, std::to_string(group.card.get_quality_debuff()), palette::kDebuffFigure,
                 origin.x + 96.0f, row_y + 16.0f);
}

// Compares key and rarity, not the id a copy is stored under, so any copy of the kind will do. It
// walks the whole collection when there is none.
bool holds_kind(const PlayerLocalInventory& inv, const Card& card) {
    for (const auto& [id, held] : inv.cards.map) {
        if (held.card.id == card.id && held.card.rarity == card.rarity)
            return true;
    }
    return false;
}

// The gained card at its stored point, advanced by this frame; gone once it has arrived.
void fly_in(RlBackend& backend, std::optional<FlyIn<RenderCard>>& gained) {
    if (!gained)
        return;
    // Drawn before the tick, so the first frame shows the card at its starting point. The tick
    // then moves start, which the next frame reads here.
    gained->thing.pos = gained->start;
    render_card(backend, gained->thing);
    gained->animation.tick(gained->start, gained->thing.rotation, gained->thing.scale, GetFrameTime());
    if (gained->animation.is_finished())
        gained.reset();
}

}  // namespace

// The enum's value is the index, so the table's entries must stay in the order of Rarity.
Color rarity_row_color(Rarity rarity) {
    return GameColor::from_hex(RARITY_COLORS.at(static_cast<std::size_t>(rarity)));
}

bool move_card_to_deck(App& app, Outbox& outbox, const Card& card) {
    {
        // A first look in a scope of its own: it avoids a request for a card that is not there,
        // and the closing brace releases the lock before the send.
        auto view = app.inventory.lock();
        if (!view->has_value() || !holds_kind(**view, card))
            return true;
    }
    // Sent with no lock held; the move follows once the server has been told.
    if (!send_or_notice(app, outbox, packet::RequestInventoryCardToDeck{card.id, card.rarity}))
        return false;
    // The inventory was unlocked during the send and may have changed or gone, so the check is
    // made again. If the copy has left meanwhile, nothing is moved here and the result is still
    // true, because false stands for a failed send alone.
    auto view = app.inventory.lock();
    if (!view->has_value() || !holds_kind(**view, card))
        return true;
    PlayerLocalInventory& inv = **view;
    // The deck entry and its drawable card must carry the same id, hence one value used for both.
    Id fresh = Id::random();
    inv.cards.remove_by_type(card.id, card.rarity);
    inv.deck.add(fresh, inventory_render_card(fresh, card));
    // The rows are drawn from the groups, not from the map, so they have to be rebuilt after the
    // removal.
    inv.regroup_cards();
    return true;
}

CardPanelDraw render_player_inventory_cards(App& app, float x, float y, float height) {
    RlBackend& backend = rl();
    const Vector2 m = GetMousePosition();
    const Point mouse{m.x, m.y};

    // The profile is not a loading stage: until it arrives there is no gold to show.
    if (const std::shared_ptr<const PlayerProfile> profile = app.profile.snapshot())
        gold_row(backend, *profile, x, y);
    else if (first_warning("profile"))
        log::warn(kAppTarget, "Unable to get player profile");

    // Held until the return, so nothing below may lock the inventory again. The profile was read
    // before it and is not locked together with it.
    auto view = app.inventory.lock();
    if (!view->has_value())
        return CardPanelDraw{DragIdle{}, std::nullopt};
    PlayerLocalInventory& inv = **view;

    const SortChoice sort = apply_sort_clicks(inv.sort_kind, inv.ascending, sort_row(backend, x, y));
    if (sort.changed) {
        inv.sort_kind = sort.kind;
        inv.ascending = sort.ascending;
        inv.regroup_cards();
    }
    // Whatever changed the collection since the last frame shows from this one.
    inv.refresh_groups();

    const Rect bounds{x, y, kPanelWidth, height};
    const Rect content{0.0f, 0.0f, kPanelContentWidth,
                       card_panel_content_height(inv.grouped_cards.size(), height)};
    const auto [scroll, visible, result] = backend.gui_render_scroll_panel(kCardPanelId, {}, bounds, content);
    draw_panel_outline(bounds);
    backend.begin_scissor_mode(visible);
    DrawRectangleRec(Rectangle{visible.x, visible.y, visible.width, visible.height}, palette::kGold);
    // Everything inside the panel is placed from this point, so rows, filter input and caption
    // scroll together.
    const Point origin{x + scroll.x, y + scroll.y};

    const Rect filter_box{origin.x + kCardFilterBox.x, origin.y + kCardFilterBox.y, kCardFilterBox.width,
                          kCardFilterBox.height};
    const std::optional<std::string> filter =
        card_filter(backend.gui_render_text_input(kCardFilterId, filter_box, std::nullopt));
    const bool in_panel = contains_point(bounds, mouse);
    const bool live = backend.gui_layer == 0;
    const bool pressed = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    // Typing into the filter (or any other input) must not move cards.
    const bool key_c = IsKeyPressed(KEY_C) && !backend.gui_text_input_focused();

    // Only the rows inside the view are drawn or hovered; unfiltered, the loop starts at
    // the first of them and stops after the last.
    std::optional<Card> to_deck;
    // With a filter, a row's place depends on how many earlier names matched, so counting has to
    // start at group 0.
    const std::size_t first = filter ? 0 : first_visible_card_row(origin, visible);
    // Counts places on screen while i counts groups. If groups 0 and 3 are the first to match,
    // group 3 is drawn at place 1.
    std::size_t shown = first;
    for (std::size_t i = first; i < inv.grouped_cards.size(); ++i) {
        const CardGroup<Card>& group = inv.grouped_cards[i];
        if (!filter_shows(inv.group_names[i], filter))
            continue;
        const Rect row = card_row_box(origin, shown++);
        if (row.y >= visible.y + visible.height) {
            if (!filter)
                break;
            continue;
        }
        // Tests the step, not the row's height, in agreement with first_visible_card_row.
        if (row.y + kCardRowStep <= visible.y)
            continue;
        const bool hovered = in_panel && contains_point(row, mouse);
        draw_row(backend, group, inv.group_names[i], origin, row.y, hovered);
        // On another layer than 0 a row still lights up under the mouse, but it cannot be picked
        // up or sent to the deck.
        if (!hovered || !live)
            continue;
        backend.cursor = 1;
        // A card already held is not replaced. The test for empty ids must come before back(),
        // which needs at least one element.
        if (pressed && !inv.dragged_card.held() && !group.ids.empty())
            inv.dragged_card = DragHeld<RenderCard>{inventory_render_card(group.ids.back(), group.card)};
        if (key_c)
            to_deck = group.card;
    }
    if (inv.grouped_cards.empty())
        draw_panel_caption(backend, "Cards will go here", Point{origin.x + 166.0f, origin.y + 72.0f});
    backend.end_scissor_mode();

    // The order matters: an earlier call's drop is cleared first, then a release may set a new
    // one. The other way round a drop would be wiped before the caller saw it.
    if (inv.dragged_card.dropped())
        inv.dragged_card = DragIdle{};
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) {
        // The held card is copied into the new state before the assignment replaces the old one
        // that held points into.
        if (const RenderCard* held = inv.dragged_card.held())
            inv.dragged_card = DragDropped<RenderCard>{*held};
    }
    // After the scissor has ended, so the flying card is not cut off at the panel's edge.
    fly_in(backend, inv.gained_card);
    return CardPanelDraw{inv.dragged_card, std::move(to_deck)};
}

}  // namespace quillfen
