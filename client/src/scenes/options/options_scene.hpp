// options_scene: the options window: frame-rate limit, volume, the debug overlay and,
// for administrators, the card and gold actions.
// Depends on: core/scene, services/service_container.
#pragma once

#include <chrono>       // the last test sound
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

    // Advances the scene by dt seconds.
    void update(float dt) override;
    // Draws the scene.
    void render() override;
    // True for Options.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
    // When a volume change last played its test sound (the epoch at first).
    Guarded<std::chrono::system_clock::time_point> last_sound;
};

}  // namespace quillfen
