// main_menu_scene: the main menu: the backdrop of falling catalogue cards, the match picker
// (player, random player, bot difficulty, bot deck kind), the gallery, options, inventory
// and market entries and the online count.
// Depends on: core/scene, services/service_container, toolkit/render_card, toolkit/point.
#pragma once

#include <chrono>       // the last launch
#include <deque>        // vacant slots
#include <memory>       // shared handles
#include <string_view>  // the service path
#include <vector>       // background cards

#include "toolkit/point.hpp"
#include "toolkit/render_card.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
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

    // Advances the scene by dt seconds.
    void update(float dt) override;
    // Draws the scene.
    void render() override;
    // True for MainMenu, PvpSelect, BotDifficultySelect and BotDeckTypeSelect.
    bool is_applied(const AppState& state) const override;

    // Empties the backdrop and fills it again for the current screen size (main thread).
    void regenerate();

    std::shared_ptr<ServiceContainer> services;
    // The background cards, drawn in list order.
    Guarded<std::vector<RenderCard>> cards;
    // When a background card was last sent off the screen (the epoch: launch at once).
    Guarded<std::chrono::system_clock::time_point> last_launch;
    // Places left by departing cards, waiting for a replacement.
    Guarded<std::deque<Point>> vacant_slots;
};

}  // namespace quillfen
