/*
 * Draws the gallery page in render and applies what was pressed there in the next update. render
 * measures the description, lays the page out once to learn its height, and lays it out again at
 * the origin the scroll panel returns; then it draws the headings, the cards in view and the foot.
 * A pressed chip or back button is only noted in pick_ or back_, so the chosen rarities stay fixed
 * while the page is being drawn. Both steps hold the gallery's lock while they use it, and
 * on_leave drops notes that no update has taken.
 */
#include "scenes/wiki/wiki_scene.hpp"

#include <optional>  // a chip pressed
#include <string>    // heading texts
#include <utility>   // move, exchange
#include <vector>    // tier counts

#include <raylib.h>  // keys, shapes, frame time

#include "cards/card_draw.hpp"
#include "cards/hover_state.hpp"  // the hovered thing
#include "cards/rarity_colors.hpp"
#include "core/app/app.hpp"
#include "scenes/wiki/gallery_layout.hpp"
#include "toolkit/color.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

constexpr float kBackRowHeight = 70.0f;
constexpr const char* kHeadingFont = "play-50";
constexpr const char* kFootTitleFont = "play-50";
constexpr const char* kFootTextFont = "play-40";
// The description wraps within the screen's width less this.
constexpr float kFootWrapInset = 32.0f;
constexpr float kChipRoundness = 0.125f;
// The outline's rectangle is inset by 2 on each side, so it measures 28: 28 / 7 = 4 equals the
// chip's 32 x 0.125 = 4, and the two corners curve alike. A change to the inset or to the chip's
// side needs a new value here.
constexpr float kChipOutlineRoundness = 1.0f / 7.0f;
constexpr int kChipSegments = 5;
constexpr float kJitterSpeed = 2.0f;
constexpr float kJitterRadius = 5.0f;
constexpr std::uint8_t kCursorActive = 1;
constexpr Point kTooltipOffset{100.0f, -100.0f};

Rectangle rl_rect(Rect r) {
    return Rectangle{r.x, r.y, r.width, r.height};
}

std::vector<std::size_t> tier_counts(const Gallery& gallery) {
    std::vector<std::size_t> counts;
    for (const auto& [tier, entries] : gallery)
        counts.push_back(entries.size());
    return counts;
}

std::string heading_text(const RlBackend& backend, std::int16_t tier, std::size_t count) {
    return backend.trans("t" + std::to_string(tier)) + " | " + std::to_string(count) + " cards";
}

// The chips of one entry; the rarity of a live chip pressed, shown from the next frame.
std::optional<Rarity> draw_chips(RlBackend& backend, const GalleryCardSpot& spot, Rarity preview, bool live,
                                 Point mouse) {
    std::optional<Rarity> picked;
    // The index is both the Rarity value and the place in RARITY_COLORS, so the enum, the colours
    // and the chips must keep the same order.
    for (std::size_t i = 0; i < spot.chips.size(); ++i) {
        const Rect chip = spot.chips[i];
        const bool hovered = live && gallery_hit(chip, mouse);
        if (hovered)
            backend.cursor = kCursorActive;
        DrawRectangleRounded(rl_rect(chip), kChipRoundness, kChipSegments,
                             GameColor::from_hex(RARITY_COLORS[i]));
        const auto rarity = static_cast<Rarity>(i);
        if (rarity == preview || hovered) {
            DrawRectangleRoundedLinesEx(
                Rectangle{chip.x + 2.0f, chip.y + 2.0f, chip.width - 4.0f, chip.height - 4.0f},
                kChipOutlineRoundness, kChipSegments, 2.0f, palette::kWhite);
        }
        if (hovered && IsMouseButtonPressed(MOUSE_BUTTON_LEFT))
            picked = rarity;
    }
    return picked;
}

// The recipe square of a craftable card; hovering it shows the card's tooltip.
void draw_recipe(RlBackend& backend, const GalleryCardSpot& spot, const Card& card, bool live, Point mouse) {
    const Rect square = spot.recipe;
    const bool hovered = live && gallery_hit(square, mouse);
    if (hovered) {
        backend.cursor = kCursorActive;
        // The tooltip is not drawn here: the card and a position 100 right of and 100 above the
        // square's corner are left in the shared hover state.
        hover_state().hovered = card;
        hover_state().tooltip_pos = Point{square.x + kTooltipOffset.x, square.y + kTooltipOffset.y};
    }
    DrawRectangleRec(rl_rect(square), hovered ? palette::kWhite : palette::kIdleVeil);
    backend.render_tex(backend.get_static_tex("hammer"), square, Point{}, false, 0.0f);
}

// One entry; the rarity of a chip pressed.
std::optional<Rarity> draw_entry(RlBackend& backend, GalleryEntry& entry, const GalleryCardSpot& spot,
                                 bool live, Point mouse, float dt) {
    RenderCard& card = entry.first;
    // These fields are set again on each drawing: the rarity may have been changed by update, the
    // centre moves with the scroll, and the card was built at kGalleryBuildScale rather than 1.
    card.card.rarity = entry.second;
    card.scale = 1.0f;
    card.pos = spot.centre;
    card.show_kinds = true;
    // The test uses the resting centre, not the animated position, so the jitter does not move the
    // area that reacts to the mouse.
    card.hovered = live && gallery_card_hit(spot.centre, mouse);
    // Only a card at rest is given a jitter. Assigning one on each frame would start the animation
    // afresh every time.
    if (std::holds_alternative<animation::Static>(card.animation))
        card.animation = animation::Jitter{false, Point{}, kJitterSpeed, kJitterRadius, spot.centre};
    const std::optional<Rarity> picked = draw_chips(backend, spot, entry.second, live, mouse);
    if (card.card.recipe)
        draw_recipe(backend, spot, card.card, live, mouse);
    card.animation.tick(card.pos, card.rotation, card.scale, dt);
    render_card(backend, card);
    return picked;
}

}  // namespace

WikiScene::WikiScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void WikiScene::update(const SceneFrame& frame) {
    App& app = frame.app;
    {
        auto gallery = cards.lock();
        // An empty gallery stands for one not built yet, so the catalogue is copied and sorted
        // only until there are entries.
        if (app.catalogue.size() > 0 && gallery->empty()) {
            std::vector<Card> catalogue;
            app.catalogue.for_each([&](const std::string&, const Card& card) { catalogue.push_back(card); });
            *gallery = build_gallery(catalogue);
        }
        // The exchange empties pick_ as it is read, so a press is applied once. The pick names its
        // entry by tier and index, and both are checked before use.
        if (const std::optional<ChipPick> pick = std::exchange(pick_, std::nullopt)) {
            const auto tier = gallery->find(pick->tier);
            if (tier != gallery->end() && pick->entry < tier->second.size())
                tier->second[pick->entry].second = pick->rarity;
        }
    }
    // The exchange stands first so that back_ is cleared even when Escape is pressed in the same
    // frame.
    if (std::exchange(back_, false) || IsKeyPressed(KEY_ESCAPE))
        app.set_main_menu();
}

void WikiScene::render(const SceneFrame& frame) {
    RlBackend& backend = frame.backend;
    const Point screen = backend.screen_size;
    const Point mouse{GetMousePosition().x, GetMousePosition().y};
    // The page height depends on how the description wraps, so its height is needed before the
    // layout. The font and wrap width must match those of the drawing at the end, or the page
    // would be sized for another text block.
    const float foot_text = backend.render_text_auto(kFootTextFont, backend.trans("wiki.desc"), true, 0.0f,
                                                     0.0f, screen.x - kFootWrapInset);
    auto gallery = cards.lock();
    const std::vector<std::size_t> counts = tier_counts(*gallery);
    // The scroll panel needs the page height before it can give an origin. page_height does not
    // depend on the origin, so a layout at zero gives the same height as the one below.
    const float page_height = gallery_layout(counts, screen.x, Point{}, foot_text).page_height;

    const auto [origin, view, panel] =
        backend.gui_render_scroll_panel(kGalleryPanel, {}, Rect{0.0f, 0.0f, screen.x, screen.y},
                                        Rect{0.0f, 0.0f, screen.x - kGalleryScrollBar, page_height});
    backend.begin_scissor_mode(view);
    DrawRectangleRec(rl_rect(view), palette::kTable);
    App::render_wooden_table();

    const std::uint32_t layer = backend.gui_layer;
    // Chips, recipe squares and card faces react to the mouse only while these two are equal.
    const bool live = backend.gui_depth == backend.gui_layer;
    back_ = back_ || backend
                         .gui_render_entity(RlBackend::gui_big_button_no_border(layer, backend.trans("back")),
                                            false, false, origin.x + kGalleryMargin, origin.y, kBackRowHeight)
                         .result.clicked();

    const GalleryLayout layout = gallery_layout(counts, screen.x, origin, foot_text);
    std::size_t t = 0;
    for (auto& [tier, entries] : *gallery) {
        // The tiers pair up by position: the counts were taken from this same map, in its
        // ascending order, and the lock has been held since.
        const GalleryTierSpot& spot = layout.tiers[t++];
        backend.render_text(kHeadingFont, heading_text(backend, tier, entries.size()), palette::kInk,
                            spot.heading.x, spot.heading.y);
        // Only the cards in the view are advanced, composed and drawn.
        const GalleryRange shown = gallery_cards_within(spot, view.y, view.y + view.height);
        for (std::size_t i = shown.first; i < shown.last; ++i) {
            if (const auto picked =
                    draw_entry(backend, entries[i], gallery_card_spot(spot, i), live, mouse, frame.dt))
                pick_ = ChipPick{tier, i, *picked};
        }
    }

    // The veil reaches the end of the page, however long the page is.
    const float y_f = layout.foot_y;
    // The height is the page's end on screen less the veil's top: with the origin at -1000, a page
    // of 9500 and the foot at 7000, it is 8500 - 6968 = 1532.
    const float veil_top = y_f - kGalleryFootVeil;
    DrawRectangleRec(Rectangle{0.0f, veil_top, screen.x, origin.y + layout.page_height - veil_top},
                     palette::kVeil);
    backend.render_text(kFootTitleFont, backend.trans("wiki.title"), palette::kWhite, kGalleryMargin, y_f);
    backend.render_text_auto(kFootTextFont, backend.trans("wiki.desc"), false, kGalleryMargin,
                             y_f + kGalleryFootText, screen.x - kFootWrapInset);
    backend.end_scissor_mode();
}

// A back_ left set would send the player to the main menu on the first update after the gallery is
// opened again.
void WikiScene::on_leave() {
    pick_.reset();
    back_ = false;
}

bool WikiScene::is_applied(const AppState& state) const {
    return is_state<app_state::Wiki>(state);
}

}  // namespace quillfen
