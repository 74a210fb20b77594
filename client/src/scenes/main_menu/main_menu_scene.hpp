// main_menu_scene: the main menu: the wall of catalogue cards that fly off and in behind a
// dark veil, the header with the player's profile, and the button list of the current
// state: the main entries with the online count (MainMenu), the match kind (PvpSelect),
// the bot difficulty (BotDifficultySelect) and the bot deck kind (BotDeckTypeSelect).
// The drawing notes the button pressed; the next update runs its action, changing the
// state only through App::alter_state (which makes the deck check and sends the search
// and market requests) or sending LeaderBoardRequest for the leaders entry.
// Main thread only: App drives update and render, and calls on_resize (regenerate) on a resize.
// Lock order within one update: cards, then vacant_slots (each also taken alone).
#pragma once

#include <chrono>       // the last launch
#include <deque>        // vacant slots
#include <memory>       // shared handles
#include <optional>     // no card from an empty catalogue
#include <string_view>  // the service path
#include <vector>       // background cards

#include "cards/render_card.hpp"
#include "toolkit/point.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "scenes/main_menu/menu_entries.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class MainMenuScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::main_menu::MainMenuScene";

    // The scene in its initial state; looks nothing up.
    explicit MainMenuScene(std::shared_ptr<ServiceContainer> services);

    // Runs the action of the button the last drawing saw pressed; then rebuilds the wall
    // when due, launches a card every few seconds, brings in the replacement, moves the
    // cards by the frame time and drops one that has left.
    void update(const SceneFrame& frame) override;
    // Draws the wall, the veil, the header and the buttons, and notes a pressed button.
    void render(const SceneFrame& frame) override;
    // True for MainMenu, PvpSelect, BotDifficultySelect and BotDeckTypeSelect.
    bool is_applied(const AppState& state) const override;
    // A new window size: regenerate.
    void on_resize() override;
    // A button pressed in the last drawing that no update acted on is void once the menu is left.
    void on_leave() override;

    // Empties the wall and covers the toolkit's screen size again with random cards.
    void regenerate();

    // The wall's card scale for the toolkit's screen width.
    static float get_scale();
    // A new wall card centred at (x, y) from App's catalogue; nothing while it is empty.
    static std::optional<RenderCard> get_random_card(const ServiceContainer& services, float x, float y);

    std::shared_ptr<ServiceContainer> services;
    // The background cards, drawn in list order.
    Guarded<std::vector<RenderCard>> cards;
    // When a background card was last sent off the screen (the epoch: launch at once).
    Guarded<std::chrono::system_clock::time_point> last_launch;
    // Places left by departing cards, waiting for a replacement.
    Guarded<std::deque<Point>> vacant_slots;

  private:
    // The action of the button pressed in the last drawing (main thread only).
    std::optional<main_menu::MenuAction> pressed_;

    // True when the wall must be rebuilt this frame.
    bool wall_outdated(const GlobalState& state);
    // The launch step: a card leaves when the clock says so.
    void launch_when_due();
    // The replacement of the oldest vacant place.
    void fill_vacant_slot(const App& app);
    // Empties the wall and covers the screen again with random cards of App's catalogue.
    void regenerate(const App& app);
};

}  // namespace quillfen
