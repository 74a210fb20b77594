// options_scene: the options screen: the overall volume (with a feedback sound at most
// every few seconds), the frame-rate cap, the debug overlay and, for administrators, the
// requests that generate cards or gold. Nothing is saved: the widgets' values live in the
// toolkit for the life of the process. Main thread only: App drives update and render.
// The drawing notes what the player changed or pressed (OptionsRequests); the next update
// applies it and sends the administrators' requests.
#pragma once

#include <chrono>       // the last feedback sound
#include <memory>       // shared handles
#include <optional>     // a changed value
#include <string_view>  // the service path
#include <vector>       // the requests pressed

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "messages/packet.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// What the last drawing of the options screen asks its next update to do.
struct OptionsRequests {
    bool back = false;
    // The volume slider moved to this value.
    std::optional<float> volume;
    // The frame-rate cap box was toggled to this value.
    std::optional<bool> frame_cap;
    // The debug overlay box was toggled (a flip: F1 flips the same flag).
    bool flip_debug_window = false;
    // The administrators' requests pressed, in order.
    std::vector<Packet> admin;
};

class OptionsScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::options::OptionsScene";

    // The scene in its initial state; looks nothing up.
    explicit OptionsScene(std::shared_ptr<ServiceContainer> services);

    // Applies what the last drawing noted: the volume (with its feedback sound), the cap,
    // the overlay, the administrators' requests, then "back".
    void update(const SceneFrame& frame) override;
    // Draws the rows and notes what the player changed or pressed.
    void render(const SceneFrame& frame) override;
    // True for Options.
    bool is_applied(const AppState& state) const override;
    // What the last drawing noted and no update took is void once the scene is left.
    void on_leave() override;

    std::shared_ptr<ServiceContainer> services;
    // When a volume change last played its feedback sound (the epoch at first).
    Guarded<std::chrono::system_clock::time_point> last_sound;

  private:
    // Main thread only: written by render, taken by the next update.
    OptionsRequests requests_;
};

}  // namespace quillfen
