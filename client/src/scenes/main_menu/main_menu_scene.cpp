/*
 * Draws the menu and keeps its wall moving, in two passes that meet in pressed_: render stores the
 * action of a clicked button, and update takes it out and runs it before any wall work. In update
 * a launched card's place goes through vacant_slots to the card that replaces it, and a finished
 * departure is erased after the ticks. Layout, scale and flight start points all derive from
 * rl().screen_size.
 */
#include "scenes/main_menu/main_menu_scene.hpp"

#include <algorithm>  // sorting the draws
#include <cmath>      // truncation of window sizes
#include <utility>    // move, swap, exchange

#include <raylib.h>  // window size, the veil

#include "cards/card_draw.hpp"
#include "core/app/app.hpp"
#include "scenes/main_menu/background_wall.hpp"
#include "scenes/main_menu/menu_header.hpp"
#include "scenes/main_menu/menu_layout.hpp"
#include "toolkit/random.hpp"
#include "toolkit/rect.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

using namespace main_menu;

namespace {

// n cards of the catalogue, each chosen uniformly (repeats allowed), in random order: one
// pass over the catalogue that copies only the cards chosen, whatever its size. Fewer when
// the catalogue shrinks meanwhile; none from an empty one.
std::vector<Card> random_catalogue_cards(const App& app, std::size_t n) {
    std::vector<Card> chosen;
    const std::size_t size = app.catalogue.size();
    if (size == 0 || n == 0)
        return chosen;
    std::vector<std::size_t> picks(n);
    for (std::size_t& pick : picks)
        pick = random_below(size);
    // Sorted picks let one pass serve them all: of 5 cards, picks 3, 1, 3 become 1, 3, 3, so index
    // 1 is copied once and index 3 twice.
    std::sort(picks.begin(), picks.end());
    chosen.reserve(n);
    std::size_t index = 0;
    std::size_t next = 0;
    app.catalogue.for_each([&](const std::string&, const Card& card) {
        for (; next < picks.size() && picks[next] == index; ++next)
            chosen.push_back(card);
        ++index;
    });
    // The pass leaves the cards in catalogue order, so they are shuffled by swapping each place,
    // from the last down, with a random one at or before it.
    for (std::size_t i = chosen.size(); i > 1; --i)
        std::swap(chosen[i - 1], chosen[random_below(i)]);
    return chosen;
}

// A size truncated to two decimals, as the window system and the toolkit are compared.
float two_decimals(float v) {
    // For example 2.349 becomes 2.34, so differences past the second decimal do not count as a new
    // size.
    return std::trunc(v * 100.0f) / 100.0f;
}

Rect screen_rect() {
    const Point size = rl().screen_size;
    return Rect{0.0f, 0.0f, size.x, size.y};
}

std::string shown_text(const RlBackend& backend, const MenuText& text) {
    return text.translate ? backend.trans(text.text) : text.text;
}

void draw_description(RlBackend& backend, const MenuRow& row) {
    if (!row.entry.description)
        return;
    backend.gui_render_entity(
        RlBackend::gui_text(backend.gui_layer, row.description_size,
                            shown_text(backend, *row.entry.description), row.description_color, 0.0f),
        false, false, row.description_at.x, row.description_at.y, row.description_height);
}

void run_action(const SceneFrame& frame, const MenuAction& action) {
    if (const auto* target = std::get_if<AppState>(&action)) {
        frame.app.set_app_state(*target);
    } else {
        std::get<MenuOperation>(action)(frame.app, frame.outbox);
    }
}

// A new wall card centred at the point from the catalogue; nothing while it is empty.
std::optional<RenderCard> random_wall_card(const App& app, Point at) {
    std::vector<Card> chosen = random_catalogue_cards(app, 1);
    if (chosen.empty())
        return std::nullopt;
    return wall_card(std::move(chosen.front()), at, MainMenuScene::get_scale());
}

}  // namespace

MainMenuScene::MainMenuScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void MainMenuScene::update(const SceneFrame& frame) {
    // The exchange empties pressed_ before the action starts, so one press runs once, even if the
    // action leads to on_leave.
    if (pressed_)
        run_action(frame, *std::exchange(pressed_, std::nullopt));
    if (wall_outdated(frame.state))
        regenerate(frame.app);
    // Launching before filling lets the replacement set off in the same update as the card it
    // replaces.
    launch_when_due();
    fill_vacant_slot(frame.app);
    // The steps above lock cards themselves, so the lock is taken here, after they have returned.
    auto list = cards.lock();
    for (RenderCard& card : *list)
        card.animation.tick(card.pos, card.rotation, card.scale, frame.dt);
    wall_drop_departed(*list);
}

bool MainMenuScene::wall_outdated(const GlobalState& state) {
    // The temporary lock ends with this condition, so regenerate can take it again. While the
    // catalogue is empty the wall stays empty, and once the stages are loaded this asks for a
    // rebuild at each update.
    if (cards.lock()->empty() && state.all_stages_loaded())
        return true;
    const Point held = rl().screen_size;
    return two_decimals(static_cast<float>(GetScreenWidth())) != two_decimals(held.x) ||
           two_decimals(static_cast<float>(GetScreenHeight())) != two_decimals(held.y) || IsWindowResized();
}

void MainMenuScene::launch_when_due() {
    if (!wall_launch_due(last_launch.snapshot(), std::chrono::system_clock::now()))
        return;
    auto list = cards.lock();
    if (const auto left = wall_launch(*list, screen_rect().random_outside()))
        vacant_slots.lock()->push_back(*left);
    // The clock restarts even when the wall was empty and nothing left, so the next try waits a
    // full interval too.
    last_launch.assign(std::chrono::system_clock::now());
}

void MainMenuScene::fill_vacant_slot(const App& app) {
    // The slot is taken out first: cards, then vacant_slots is the one order of the two.
    Point slot;
    {
        auto slots = vacant_slots.lock();
        if (slots->empty())
            return;
        slot = slots->front();
        slots->pop_front();
    }
    // With an empty catalogue the place stays empty; the wall is rebuilt once cards exist.
    auto card = random_wall_card(app, slot);
    if (!card)
        return;
    wall_fly_in(*card, screen_rect().random_outside(), slot);
    // Appended last, the newcomer is drawn over the leaving cards until the next launch reorders
    // the list.
    cards.lock()->push_back(std::move(*card));
}

void MainMenuScene::render(const SceneFrame& frame) {
    const GlobalState& state = frame.state;
    RlBackend& backend = frame.backend;

    {
        const auto list = cards.lock();
        for (const RenderCard& card : *list)
            render_card(backend, card);
    }
    // The veil must follow the cards to dim them: at alpha 230 of 255 about a tenth of their
    // brightness remains.
    DrawRectangleRec(Rectangle{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y},
                     Color{0, 0, 0, kWallOverlayAlpha});

    const std::shared_ptr<const PlayerProfile> profile = frame.app.profile.snapshot();
    if (profile)
        render_menu_header(backend, *profile);

    const std::uint32_t layer = backend.gui_layer;
    const bool main_list = is_state<app_state::MainMenu>(state.app_state);
    for (const MenuRow& row : menu_layout(state.app_state, state.online_count)) {
        GuiEntity button = RlBackend::gui_big_button_no_border(layer, backend.trans(row.entry.title_key));
        bool pressed = false;
        if (main_list) {
            // The button goes last because its result is read with back().
            const std::vector<GuiEntity> entities{
                GuiEntity{
                    GuiEntity::Texture{row.entry.icon.value_or(""), Point{kMenuIconSize, kMenuIconSize}, {}}},
                GuiEntity{GuiEntity::Spacer{kMenuIconGap}},
                std::move(button),
            };
            pressed = backend.gui_render_entities(entities, false, row.row_at.x, row.row_at.y, kMenuRowHeight)
                          .back()
                          .result.clicked();
        } else {
            pressed =
                backend
                    .gui_render_entity(button, false, false, row.button_at.x, row.button_at.y, kMenuRowHeight)
                    .result.clicked();
        }
        draw_description(backend, row);
        if (pressed) {
            // Copied and not run here: the rows are temporary, and the action may change the state
            // this list was built from. After a click the main list stops drawing for this frame;
            // a picker goes on, so with several clicks the last row wins.
            pressed_ = row.entry.action;
            if (main_list)
                break;
        }
    }
}

bool MainMenuScene::is_applied(const AppState& state) const {
    return is_state<app_state::MainMenu>(state) || is_state<app_state::PvpSelect>(state) ||
           is_state<app_state::BotDifficultySelect>(state) || is_state<app_state::BotDeckTypeSelect>(state);
}

void MainMenuScene::on_leave() {
    pressed_.reset();
}

void MainMenuScene::on_resize() {
    regenerate();
}

void MainMenuScene::regenerate() {
    regenerate(*services->get<App>());
}

void MainMenuScene::regenerate(const App& app) {
    const WallLayout layout = wall_layout(rl().screen_size);
    // The cards are picked before the lock is taken, which keeps it short. There are at most as
    // many cards as slots, so slots[i] exists; if the catalogue shrank meanwhile, the last slots
    // stay empty.
    std::vector<Card> chosen = random_catalogue_cards(app, layout.slots.size());
    auto list = cards.lock();
    list->clear();
    for (std::size_t i = 0; i < chosen.size(); ++i)
        list->push_back(wall_card(std::move(chosen[i]), layout.slots[i], layout.scale));
}

float MainMenuScene::get_scale() {
    return wall_card_scale(rl().screen_size.x);
}

// App must be registered before this is called.
std::optional<RenderCard> MainMenuScene::get_random_card(const ServiceContainer& registry, float x, float y) {
    return random_wall_card(*registry.get<App>(), Point{x, y});
}

}  // namespace quillfen
