// options_scene: the options screen: the overall volume (with a feedback sound at most
// every few seconds), the frame-rate cap, the debug overlay and, for administrators, the
// requests that generate cards or gold. Nothing is saved: the widgets' values live in the
// toolkit for the life of the process. Main thread only: App drives update and render.
// Depends on: core/scene, services/service_container, lib/guarded, scenes/options/options_rows.
#pragma once

#include <chrono>       // the last feedback sound
#include <memory>       // shared handles
#include <string_view>  // the service path

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class OptionsScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::options::OptionsScene";

    // The scene in its initial state; looks nothing up.
    explicit OptionsScene(std::shared_ptr<ServiceContainer> services);

    // Nothing: the screen works in its drawing.
    void update(float dt) override;
    // Draws the rows and applies what the player changed or pressed.
    void render() override;
    // True for Options.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
    // When a volume change last played its feedback sound (the epoch at first).
    Guarded<std::chrono::system_clock::time_point> last_sound;
};

}  // namespace quillfen
