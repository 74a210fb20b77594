/*
 * Draws the crafting grid and its modal window, and sends the craft request. A click in the grid
 * copies a craftable card into craft_card, which is what keeps the window open from frame to
 * frame. The window hands the card back when "craft" is pressed but leaves craft_card set;
 * craft_card_now clears it once the request has gone out. The grid list is filled on first use and
 * then reused, with fading, position and hover set again for the cards in view.
 */
#include "scenes/inventory/craft_section.hpp"

#include <utility>  // move

#include <raylib.h>  // mouse, the veil

#include "cards/card_draw.hpp"
#include "cards/craft_item_tile.hpp"  // item tiles
#include "cards/hover_state.hpp"      // the hovered thing
#include "core/app/app.hpp"
#include "lib/log.hpp"
#include "scenes/inventory/inventory_layout.hpp"
#include "scenes/inventory/window_widgets.hpp"
#include "scenes/panels/panel_draw.hpp"
#include "scenes/panels/panel_layout.hpp"
#include "scenes/panels/scene_outbox.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen::inventory {

namespace {

constexpr const char* kPenaltyCard = "Penalty";
// The position is minus half the size, so adding half the screen centres the window: on a screen
// 1280 wide, x = 640 - 300 = 340.
constexpr Rect kCraftWindowSize{-300.0f, -350.0f, 600.0f, 700.0f};  // about the screen's centre
constexpr float kTooltipOffset = 64.0f;
// How far a grid card's shadow reaches beyond its face.
constexpr float kShadowReach = 10.0f;

// The part of the screen the grid can show: the innermost clip, else the screen.
Rect visible_area(const RlBackend& backend) {
    // During the page's draw the clip is the scroll panel's visible part, so cards scrolled out of
    // it are skipped.
    if (const Rect* clip = backend.current_clip())
        return *clip;
    return Rect{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y};
}

// True when the card at pos, with its shadow, reaches into the area.
bool reaches_into(Point pos, float scale, Rect area) {
    const Rect face = card_rect(pos, scale);
    // The shadow is counted at the right and bottom edges: a face ending 5 pixels left of the area
    // still counts, because its shadow reaches 5 pixels in.
    return face.x < area.x + area.width && face.x + face.width + kShadowReach > area.x &&
           face.y < area.y + area.height && face.y + face.height + kShadowReach > area.y;
}

// The recipe's tiles with a spacer after each; an item the server never listed is left out.
std::vector<GuiEntity> recipe_row(const App& app, const Recipe& recipe, std::uint32_t layer) {
    std::vector<GuiEntity> row;
    for (const auto& [id, count] : recipe.items) {
        std::optional<RenderCraftItem> item = app.craft_items.find(id);
        if (!item) {
            if (first_warning("recipe item:" + id))
                log::warn(kAppTarget, "Recipe item \"{}\" is not listed: its tile is not shown", id);
            continue;
        }
        // The tile's number is the amount the recipe costs, not the amount the player holds.
        item->num = count;
        row.push_back(craft_item_tile(std::move(*item), std::nullopt, layer, false));
        row.push_back(GuiEntity{GuiEntity::Spacer{12.0f}});
    }
    return row;
}

// The window's body; true when "craft" was pressed.
bool craft_body(App& app, const Card& card, Rect b) {
    RlBackend& backend = rl();
    const float centre = b.x + b.width / 2.0f;
    RenderCard shown = RenderCard::shadowed(card, kCraftCardScale);
    shown.scale = 1.0f;
    shown.pos = Point{centre, b.y + 228.0f};
    render_card(backend, shown);
    if (!card.recipe)
        return false;
    render_centred_row(backend, recipe_row(app, *card.recipe, backend.gui_layer), centre, b.y + 456.0f, 72.0f,
                       72.0f);
    const GuiEntity button =
        coloured_big_button(backend.gui_layer, backend.trans("craft"), palette::kPositive);
    // The first call serves to learn the button's advance, which the second needs for centring: an
    // advance of 200 puts the left edge at centre - 100.
    const float width = backend.gui_render_entity(button, false, true, 0.0f, 0.0f, 64.0f).advance;
    return backend.gui_render_entity(button, false, false, centre - width / 2.0f, b.y + 552.0f, 64.0f)
        .result.clicked();
}

}  // namespace

bool is_craftable(const Card& card, const CraftItemCollection& items) {
    if (!card.recipe)
        return false;
    // This must come before the test for held items, or a player holding nothing could not craft a
    // card whose recipe is free.
    if (card.recipe->items.empty())
        return true;
    if (items.map.empty())
        return false;
    // One short item is enough to fail: holding 3 of 2 and 1 of 2 gives false.
    for (const auto& [id, count] : card.recipe->items) {
        if (items.count(id) < count)
            return false;
    }
    return true;
}

// Each entry is a copy of its catalogue card, so the grid can change scale, place and fading
// without touching the catalogue.
std::vector<RenderCard> build_craft_list(const ConcurrentMap<std::string, Card>& catalogue) {
    std::vector<RenderCard> list;
    catalogue.for_each([&](const std::string&, const Card& card) {
        if (card.id != kPenaltyCard && card.is_listed)
            list.push_back(RenderCard::shadowed(card, kCraftCardScale));
    });
    return list;
}

float render_craft_grid(App& app, const CraftItemCollection& items, Point scroll,
                        Guarded<std::vector<RenderCard>>& list, Guarded<std::optional<Card>>& craft_card) {
    RlBackend& backend = rl();
    auto cards = list.lock();
    // An empty list means not built yet, so the build is tried again each frame until the
    // catalogue yields a card. After that, later catalogue changes do not reach the list from
    // here.
    if (cards->empty())
        *cards = build_craft_list(app.catalogue);
    // All cards are laid out, even those out of view, because acc must cover the whole grid for
    // the deck to be placed below it.
    const CraftGridLayout layout = craft_grid_layout(cards->size(), scroll, backend.screen_size.x);
    const Vector2 m = GetMousePosition();
    const Point mouse{m.x, m.y};
    const Rect area = visible_area(backend);
    for (std::size_t i = 0; i < cards->size(); ++i) {
        // Only the cards in view are hovered, composed and drawn.
        if (!reaches_into(layout.centres[i], kCraftCardScale, area))
            continue;
        RenderCard& card = (*cards)[i];
        const bool craftable = is_craftable(card.card, items);
        card.faded = !craftable;
        card.scale = kCraftCardScale;
        card.pos = layout.centres[i];
        // While another gui layer is active no card is hovered, so clicks cannot fall through to
        // the grid.
        card.hovered = backend.gui_layer == 0 && contains_point(card_rect(card.pos, card.scale), mouse);
        if (card.hovered && craftable) {
            backend.cursor = 1;
            if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
                auto open = craft_card.lock();
                // A card that is already open is kept; a second click does not replace it.
                if (!*open)
                    *open = card.card;
            }
        } else if (card.hovered) {
            hover_state().hovered = card.card;
            hover_state().tooltip_pos = Point{mouse.x + kTooltipOffset, mouse.y};
        }
        render_card(backend, card);
    }
    return layout.acc;
}

std::optional<Card> render_craft_window(App& app, Guarded<std::optional<Card>>& craft_card) {
    // A copy is used, so the body can draw and craft_card can be cleared below without a lock held
    // across the window's draw.
    const std::optional<Card> card = craft_card.snapshot();
    if (!card)
        return std::nullopt;
    RlBackend& backend = rl();
    const Point screen = backend.screen_size;
    if (!backend.gui_has_window(kCraftWindowId)) {
        backend.gui_create_window(
            kCraftWindowId, Animation::default_bubble(),
            Rect{screen.x / 2.0f + kCraftWindowSize.x, screen.y / 2.0f + kCraftWindowSize.y,
                 kCraftWindowSize.width, kCraftWindowSize.height},
            true, false, true, "Craft", kWindowModal);
    }
    // The veil is drawn before the window so that it darkens the page and not the window.
    DrawRectangleRec(Rectangle{0.0f, 0.0f, screen.x, screen.y}, palette::kVeil);
    bool craft = false;
    const WindowDraw drawn =
        backend.gui_render_window(kCraftWindowId, [&](Rect b) { craft = craft_body(app, *card, b); });
    // Closing wins over a "craft" press in the same frame: the card is cleared and nothing is
    // returned.
    if (drawn.closed) {
        craft_card.assign(std::nullopt);
        return std::nullopt;
    }
    return craft ? card : std::nullopt;
}

void craft_card_now(App& app, Outbox& outbox, RlBackend& backend, const Card& card,
                    Guarded<std::optional<Card>>& craft_card) {
    // Sending comes first: on failure craft_card and the window are untouched, so the player can
    // press again.
    if (!send_or_notice(app, outbox, packet::RequestCardCraft{card.id}))
        return;
    backend.play_sound("gui_buy", 1.0f);
    backend.gui_close_window(kCraftWindowId);
    craft_card.assign(std::nullopt);
}

}  // namespace quillfen::inventory
