// app: App, the client's central service: the application state machine and the shared
// player state (profile, local inventory, local configuration, catalogues), the fixed
// list of scenes, and the loading indicator.
//
// Exactly one App exists. Start-up builds it after the connection, its inboxes and the
// seven scenes are registered, and hands it the list of scenes; its start-up hook
// resolves the server address (stopping the process when it cannot) and reads "cfg".
// Every thread reaches it through the registry. App sends through the registry's Outbox
// and reads the connection's state from its LinkStatus (core/outbox, core/link_status):
// it never names the connection or a concrete scene.
//
// Every change of GlobalState is an edit passed to alter_state, which applies it and then
// runs the consequences of the change under the same state lock: the deck check whenever
// the state is PvpSelect, MarketRequest on entering Market, and the search request on
// entering a search state from a state that is not one.
//
// Lock order, where locks nest (never take them in the other order). It is the one order
// of the client: every other header points here.
//   1. loader        (App::render holds it while a cancelled search changes the state)
//   2. state         (alter_state holds it for its whole run, sends included)
//   3. inventory     (the deck check; alter_inventory; code holding it never takes `state`)
//   4. the scene inboxes' cells (core/scene_inboxes), InventoryInbox::upgrade_card before
//      its upgrade_amount and upgrade_chance; code holding one never takes `inventory` or
//      `state`: the connection thread copies what it needs out of a cell and lets it go
//      before it takes App's locks (network/dispatch.cpp)
//   5. the Outbox's send queue (inside Outbox::send; it never waits on the socket, so a
//      send under any of the locks above cannot block the frame)
// A catalogue's shard lock may be taken under `inventory`. profile, local_config, scenes,
// leaders and build_label are leaves: held only to read or replace their value.
// The frame queues events, notices and effects are held only to push or take items (any
// thread pushes, the frame loop takes), with one nesting: the frame loop inserts title
// labels while it holds `notices` (notices, then labels). labels and particles are leaves.
#pragma once

#include <atomic>       // the two flags
#include <cstdint>      // leaderboard rows, counts
#include <deque>        // the frame queues
#include <functional>   // edits
#include <map>          // title labels by id
#include <memory>       // shared services
#include <optional>     // the inventory, the loader
#include <string>       // texts
#include <string_view>  // the service path
#include <tuple>        // leaderboard rows
#include <utility>      // (item id, count) pairs
#include <vector>       // scenes, rows

#include "cards/render_craft_item.hpp"
#include "core/app/app_event.hpp"
#include "core/app/effect_sprite.hpp"
#include "core/app/global_state.hpp"
#include "core/app/local_inventory.hpp"
#include "core/app/notice.hpp"
#include "core/files/local_config.hpp"
#include "core/files/local_files.hpp"
#include "core/frame_interfaces.hpp"
#include "core/outbox.hpp"
#include "core/overlays/leaderboard_window.hpp"
#include "core/overlays/title_label.hpp"
#include "core/scene.hpp"
#include "game/player_inventory.hpp"
#include "lib/concurrent_map.hpp"
#include "lib/guarded.hpp"
#include "model/card.hpp"
#include "model/craft_item.hpp"
#include "model/player_profile.hpp"
#include "services/service_container.hpp"
#include "toolkit/loader.hpp"
#include "toolkit/particle_group.hpp"

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A window size is written to "cfg" once it has not changed for this long.
inline constexpr float kResizeSettleSeconds = 0.5f;
// The client version reported to the server and shown in the build label.
inline constexpr std::string_view kClientVersion = "0.4.3";
// Target of App's records.
inline constexpr std::string_view kAppTarget = "client::app";

// An edit of the GlobalState.
using StateEdit = std::function<void(GlobalState&)>;

static_assert(MutUpdate<Loader>);

class App : public Update, public Render {
  public:
    static constexpr std::string_view kServicePath = "client::app::App";

    // Keeps the scenes in the order given (start-up: main menu, match, market, gallery,
    // inventory, options, login) and sets every field to its initial value: MainLoading,
    // 127.0.0.1, the default LocalConfig.
    App(std::shared_ptr<ServiceContainer> services, std::vector<std::shared_ptr<Scene>> scenes);

    // Start-up hook: resolves server_addr (or the built-in host) into GlobalState.server_ip,
    // then reads "cfg". Exits with "Unable to resolve server addr" / "... server ip".
    void startup();

    // A copy of the whole GlobalState.
    GlobalState get_state() const;

    // True when the state is Quit (read in place: no copy of the state).
    bool quitting() const;

    // Applies the edit and the consequences of the change under the state lock; returns
    // the state as it is afterwards.
    GlobalState alter_state(const StateEdit& edit);

    // alter_state with the edit that sets the application state.
    GlobalState set_app_state(AppState next);

    // alter_state with the edit that sets MainMenu.
    GlobalState set_main_menu();

    // The first scene whose is_applied accepts the current state, or null.
    std::shared_ptr<Scene> get_active_scene() const;

    // Shows the loading indicator centred on the screen, replacing any (main thread only).
    void set_loading(std::optional<std::string> caption, bool cancellable);

    // Removes the loading indicator.
    void set_loaded();

    // Replaces the local inventory with a view of inv (a refused or partial expansion is
    // logged; an inventory over kMaxInventoryCopies copies leaves the view as it was).
    void set_inventory(PlayerInventory inv);

    // One drawn card per counted copy (see expand_card_counts); no lock of App is taken.
    std::optional<CardCollection<RenderCard>> get_card_collection(
        InventoryCardCollection counts, const CardCollection<RenderCard>* taken = nullptr) const;

    // Sends RequestInventoryCardToBackpack and moves the deck card back to the collection;
    // nothing happens without an inventory or when the card is no longer in the deck.
    // False when the request could not be sent: the card then stays in the deck.
    bool alter_inventory(const RenderCard& card, Outbox& outbox);

    // Subtracts each listed (item id, count) from its stack, never below 0, and drops
    // emptied stacks; nothing without an inventory.
    void remove_items(const std::vector<std::pair<std::string, std::uint64_t>>& items);

    // The craft item listed under the id, or nothing for an id the server did not list.
    std::optional<CraftItem> get_item_by(const std::string& id) const;

    // A copy of the local configuration.
    LocalConfig get_local_config() const;

    // The build label: version, architecture, operating system and profile joined by "-".
    static std::string make_build_label();

    // Clears the warning when it is still the text shown (a newer one stays to be drawn).
    void dismiss_warning(const std::string& shown);

    // Writes "cfg" now when a window size is still waiting to settle (the exit path).
    void save_window_size();

    // The per-frame update (app_update.cpp): loading stages, resizes, events, the assets
    // bundle, the lost connection, the active scene, notices, labels, particles, effect
    // sprites, the loader and the keys F1, F3 and Left Alt + Enter. Main thread only.
    void update(float dt) override;

    // The per-frame drawing (app_render.cpp): the active scene, then title labels,
    // particles, effect sprites, the loader, the status line, the debug overlay, the
    // leaderboard, the tooltip, the warning and the cursor. Main thread only.
    void render() override;

    // Covers the screen with the wooden background of the table screens.
    static void render_wooden_table();

    std::shared_ptr<ServiceContainer> services;
    Guarded<GlobalState> state;
    Guarded<std::shared_ptr<const PlayerProfile>> profile;
    Guarded<std::optional<PlayerLocalInventory>> inventory;
    Guarded<LocalConfig> local_config;
    // Where the assets cache and "cfg" are; set before start-up, read-only afterwards.
    LocalFiles files;
    // Card key -> the catalogue's card.
    ConcurrentMap<std::string, Card> catalogue;
    // Item id -> the item prepared for drawing.
    ConcurrentMap<std::string, RenderCraftItem> craft_items;
    Guarded<std::string> build_label;
    // Main menu, match, market, gallery, inventory, options, login; never changed.
    Guarded<std::vector<std::shared_ptr<Scene>>> scenes;
    Guarded<std::optional<Loader>> loader;
    Guarded<std::vector<LeaderRow>> leaders;
    // Requests for the frame loop, oldest first (pushed from any thread).
    Guarded<std::deque<AppEvent>> events;
    // Announcements that become title labels, oldest first (pushed from any thread).
    Guarded<std::deque<Notice>> notices;
    // Flying sprites in insertion order.
    Guarded<std::vector<EffectSprite>> effects;
    // Title labels by their random id text.
    Guarded<std::map<std::string, TitleLabel>> labels;
    // Particle bursts in insertion order.
    Guarded<std::vector<ParticleGroup>> particles;
    std::atomic<bool> debug_window{false};
    std::atomic<bool> is_admin{false};

  private:
    // The scene the last update found active (main thread only): when another becomes
    // active, the windows the old one left open are closed (core/overlays/scene_windows).
    const Scene* shown_scene_ = nullptr;
    // The events one update handles, swapped out of events; kept from frame to frame (main
    // thread only), because even an empty deque holds storage.
    std::deque<AppEvent> taken_events_;
    // Seconds since a resize that "cfg" does not hold yet (main thread only).
    std::optional<float> unsaved_resize_age_;

    // The consequences of a change from old to the current state, under the state lock.
    void apply_consequences(const AppState& old, GlobalState& current);

    // The steps of update, in the order it runs them (app_update.cpp). A step given the
    // snapshot by reference may replace it with the state it leaves.
    void show_placeholder_loader(const GlobalState& snapshot);
    void follow_window_size(RlBackend& backend, const GlobalState& snapshot, float dt);
    void handle_events(RlBackend& backend);
    void add_gained_item(RlBackend& backend, const app_event::ItemAdded& gained);
    void add_gained_card(RlBackend& backend, const app_event::CardAdded& gained);
    void load_announced_assets(RlBackend& backend, GlobalState& snapshot);
    void notice_lost_connection(const GlobalState& snapshot);
    void finish_loading(RlBackend& backend, GlobalState& snapshot);
    void show_searching_loader(RlBackend& backend, const GlobalState& snapshot);
    void update_active_scene(RlBackend& backend, float dt);
    void notices_to_labels(RlBackend& backend);
    void advance_labels(float dt);
    void update_particles(float dt);
    void update_effects(float dt);
    void update_loader(float dt);
    void handle_keys(RlBackend& backend);
};

}  // namespace quillfen
