// App::update: the per-frame update of the application core (see core/app/app.hpp).
#include <chrono>    // label expiry, the ping
#include <cmath>     // trunc, resize test
#include <deque>     // events taken out
#include <iterator>  // walking the labels
#include <string>    // ids
#include <utility>   // exchange
#include <variant>   // events

#include <raylib.h>  // screen size, keys, window

#include "core/app/app.hpp"
#include "core/files/assets_bundle.hpp"
#include "core/link_status.hpp"
#include "core/outbox.hpp"
#include "core/overlays/scene_windows.hpp"
#include "core/scene_frame.hpp"
#include "core/scene_inboxes.hpp"
#include "lib/log.hpp"
#include "lib/utc_clock.hpp"
#include "toolkit/random.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

// Where gained items and cards start their fly-in: a strip just above the window.
constexpr float kFlyInStripHeight = 200.0f;
constexpr float kFlyInTime = 0.5f;
constexpr Way kItemFlyInTarget{550.0f, 500.0f, 0.0f, 0.0f};
constexpr Way kCardFlyInTarget{200.0f, 500.0f, 0.0f, 0.0f};
constexpr std::uint32_t kFrameCap = 120;

bool has_stages(const GlobalState& state, std::initializer_list<std::uint8_t> stages) {
    for (const std::uint8_t stage : stages) {
        if (!state.loaded_stages.contains(stage))
            return false;
    }
    return true;
}

// A size compared to hundredths of a pixel.
float hundredths(float value) {
    return std::trunc(value * 100.0f) / 100.0f;
}

Point fly_in_start(const RlBackend& backend) {
    return Rect{0.0f, -kFlyInStripHeight, backend.screen_size.x, kFlyInStripHeight}.get_random_point();
}

}  // namespace

void App::save_window_size() {
    if (!unsaved_resize_age_)
        return;
    unsaved_resize_age_.reset();
    auto config = local_config.lock();
    write_local_config(*config, files.config);
}

void App::update(float dt) {
    GlobalState snapshot = get_state();
    RlBackend& backend = rl();

    show_placeholder_loader(snapshot);
    follow_window_size(backend, snapshot, dt);
    handle_events(backend);
    load_announced_assets(backend, snapshot);
    notice_lost_connection(snapshot);
    finish_loading(backend, snapshot);
    show_searching_loader(backend, snapshot);
    update_active_scene(backend, dt);
    notices_to_labels(backend);
    advance_labels(dt);
    update_particles(dt);
    update_effects(dt);
    update_loader(dt);
    handle_keys(backend);
}

// Placeholder indicator until connected, answered and loaded.
void App::show_placeholder_loader(const GlobalState& snapshot) {
    if (!has_stages(snapshot, {kStageConnected, kStageInitResponse, kStageAssetsLoaded}) &&
        !loader.lock()->has_value())
        set_loading(std::nullopt, false);
}

// The scenes follow a new window size at once; "cfg" takes it once it has settled, not on
// every frame of a drag.
void App::follow_window_size(RlBackend& backend, const GlobalState& snapshot, float dt) {
    const Point current{static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight())};
    const bool resized = hundredths(backend.screen_size.x) != hundredths(current.x) ||
                         hundredths(backend.screen_size.y) != hundredths(current.y) || IsWindowResized();
    if (resized) {
        backend.screen_size = current;
        if (snapshot.all_stages_loaded()) {
            const std::vector<std::shared_ptr<Scene>> list = scenes.snapshot();
            for (const auto& shown : list)
                shown->on_resize();
        }
        local_config.lock()->window = current;
        unsaved_resize_age_ = 0.0f;
    } else if (unsaved_resize_age_ && (*unsaved_resize_age_ += dt) >= kResizeSettleSeconds) {
        save_window_size();
    }
}

void App::handle_events(RlBackend& backend) {
    taken_events_.clear();
    events.lock()->swap(taken_events_);
    for (AppEvent& event : taken_events_) {
        if (auto* sound = std::get_if<app_event::Sound>(&event)) {
            backend.play_sound(sound->name, sound->volume);
        } else if (auto* show = std::get_if<app_event::ShowLoader>(&event)) {
            set_loading(show->text ? std::optional{backend.trans(*show->text)} : std::nullopt, false);
        } else if (auto* gained = std::get_if<app_event::ItemAdded>(&event)) {
            add_gained_item(backend, *gained);
        } else if (auto* card_added = std::get_if<app_event::CardAdded>(&event)) {
            add_gained_card(backend, *card_added);
        }
    }
}

// A gained item joins a loaded inventory and flies in.
void App::add_gained_item(RlBackend& backend, const app_event::ItemAdded& gained) {
    const Point start = fly_in_start(backend);
    auto view = inventory.lock();
    if (!view->has_value())
        return;
    const std::optional<CraftItem> item = get_item_by(gained.id);
    if (!item)
        return;
    (*view)->items.add(CraftItemStack{*item, gained.count});
    (*view)->gained_item = FlyIn<RenderCraftItem>{RenderCraftItem{*item, gained.count}, start,
                                                  Animation::way_to(kItemFlyInTarget, kFlyInTime)};
}

// A gained card of the catalogue joins a loaded inventory and flies in; the card panel
// regroups the collection once, however many cards a frame gained.
void App::add_gained_card(RlBackend& backend, const app_event::CardAdded& gained) {
    std::optional<Card> card = catalogue.find(gained.key);
    if (!card) {
        log::warn(kAppTarget, "Gained card {} is not in the catalogue: dropped", gained.key);
        return;
    }
    card->rarity = gained.rarity;
    const Point start = fly_in_start(backend);
    auto view = inventory.lock();
    if (!view->has_value())
        return;
    PlayerLocalInventory& inv = **view;
    // The same bound as a whole inventory's: a server adding cards one by one cannot grow
    // the collection past it either.
    if (inv.copies() >= kMaxInventoryCopies) {
        if (!inv.limit_reported)
            log::error(kAppTarget, "Gained card {} dropped: the inventory holds the most copies allowed ({})",
                       gained.key, kMaxInventoryCopies);
        inv.limit_reported = true;
        return;
    }
    Id id = Id::random();
    while (inv.cards.map.contains(id) || inv.deck.map.contains(id))
        id = Id::random();
    RenderCard shown = inventory_render_card(id, *card);
    inv.cards.add(id, shown);
    inv.cards_changed();
    inv.gained_card =
        FlyIn<RenderCard>{std::move(shown), start, Animation::way_to(kCardFlyInTarget, kFlyInTime)};
}

// The assets bundle the connection announced. The flag is taken and cleared in one step:
// a bundle announced while this one loads is loaded by the next frame.
void App::load_announced_assets(RlBackend& backend, GlobalState& snapshot) {
    if (!snapshot.load_assets || !std::exchange(state.lock()->load_assets, false))
        return;
    load_assets_bundle(files.assets, catalogue, backend);
    snapshot = alter_state([](GlobalState& s) { s.loaded_stages.insert(kStageAssetsLoaded); });
}

void App::notice_lost_connection(const GlobalState& snapshot) {
    if (services->get<LinkStatus>()->connected || is_state<app_state::SystemError>(snapshot.app_state) ||
        is_state<app_state::MainLoading>(snapshot.app_state))
        return;
    alter_state([](GlobalState& s) {
        s.app_state = app_state::MainLoading{};
        s.loaded_stages.erase(kStageConnected);
    });
    set_loading("Reconnecting to server", false);
}

void App::finish_loading(RlBackend& backend, GlobalState& snapshot) {
    if (!snapshot.all_stages_loaded() || !(is_state<app_state::MainLoading>(snapshot.app_state) ||
                                           is_state<app_state::AuthRequired>(snapshot.app_state)))
        return;
    set_loaded();
    snapshot = set_main_menu();
    backend.play_sound("gui_success", 1.0f);
    services->get<Outbox>()->send(packet::Ping{utc_millis()});
}

void App::show_searching_loader(RlBackend& backend, const GlobalState& snapshot) {
    if (is_search_state(snapshot.app_state) && !loader.lock()->has_value())
        set_loading(backend.trans("game.searching"), true);
}

// The windows a scene left open do not outlive it, nor what the scene kept for them.
void App::update_active_scene(RlBackend& backend, float dt) {
    const std::shared_ptr<Scene> scene = get_active_scene();
    if (scene.get() != shown_scene_) {
        close_scene_windows(backend);
        for (const std::shared_ptr<Scene>& left : scenes.snapshot()) {
            if (left.get() == shown_scene_)
                left->on_leave();
        }
        // The upgrade window is open while its card is set: it closes with its scene too.
        if (services->contains<InventoryInbox>()) {
            const auto inbox = services->get<InventoryInbox>();
            inbox->upgrade_card.lock()->reset();
            inbox->upgrade_amount.assign(0);
            inbox->upgrade_chance.assign(0.0f);
        }
        shown_scene_ = scene.get();
    }
    if (scene)
        scene->update(make_scene_frame(*this, dt));
}

// Notices become title labels.
void App::notices_to_labels(RlBackend& backend) {
    auto queue = notices.lock();
    while (!queue->empty()) {
        const Notice notice = std::move(queue->front());
        queue->pop_front();
        const Vector2 size = backend.get_text_size(notice.text, kTitleLabelFont);
        const bool right = (random_u32() & 1u) != 0;
        labels.lock()->emplace(Id::random().text,
                               make_title_label(notice, Point{size.x, size.y}, backend.screen_size, right,
                                                std::chrono::system_clock::now()));
    }
}

// Title labels drift to their corner and retire.
void App::advance_labels(float dt) {
    const UtcTime now = std::chrono::system_clock::now();
    auto moving = labels.lock();
    for (auto it = moving->begin(); it != moving->end();)
        it = advance_title_label(it->second, now, dt) ? moving->erase(it) : std::next(it);
}

void App::update_particles(float dt) {
    auto groups = particles.lock();
    for (ParticleGroup& group : *groups)
        group.update(dt);
    std::erase_if(*groups, [](const ParticleGroup& group) { return group.done; });
}

void App::update_effects(float dt) {
    auto sprites = effects.lock();
    for (EffectSprite& sprite : *sprites) {
        float rotation = 0.0f;
        float scale = 1.0f;
        sprite.animation.tick(sprite.pos, rotation, scale, dt);
        if (sprite.remove_when_finished && sprite.animation.is_finished())
            sprite.finished = true;
    }
    std::erase_if(*sprites, [](const EffectSprite& sprite) { return sprite.finished; });
}

void App::update_loader(float dt) {
    auto shown = loader.lock();
    if (shown->has_value())
        (*shown)->update(dt);
}

// F1 flips the debug overlay, F3 the frame cap, Left Alt + Enter fills the screen.
void App::handle_keys(RlBackend& backend) {
    if (IsKeyPressed(KEY_F1)) {
        bool shown = debug_window.load();
        while (!debug_window.compare_exchange_weak(shown, !shown)) {
        }
    }
    if (IsKeyPressed(KEY_F3)) {
        backend.target_fps = backend.target_fps == kFrameCap ? 0 : kFrameCap;
        SetTargetFPS(static_cast<int>(backend.target_fps));
    }
    if (IsKeyDown(KEY_LEFT_ALT) && (IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER))) {
        MaximizeWindow();
        SetWindowPosition(0, 0);
    }
}

}  // namespace quillfen
