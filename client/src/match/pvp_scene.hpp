// pvp_scene: PvpScene, the match scene: the match in progress from the first bid to the
// final result. The connection thread only appends copies of match packets to the
// MatchInbox (core/scene_inboxes); the main thread drains it each frame and owns
// everything else.
// Depends on: core/scene, match/pvp_state, messages/packet, services/service_container,
//             toolkit/loader, toolkit/animation.
#pragma once

#include <deque>        // the packet queue
#include <memory>       // shared handles
#include <optional>     // the bid loader
#include <string_view>  // the service path
#include <vector>       // coins

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "match/pvp_state.hpp"
#include "messages/packet.hpp"
#include "services/service_container.hpp"
#include "toolkit/animation.hpp"
#include "toolkit/loader.hpp"
#include "toolkit/point.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A coin flying to the bank after a match starts; a hidden coin is neither moved nor drawn.
struct CoinSprite {
    Animation animation;
    Point pos;
    bool hidden = false;
};

class PvpScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::pvp::PvpScene";

    // No match, an empty queue, the turn clock on a fresh random player id.
    explicit PvpScene(std::shared_ptr<ServiceContainer> services);

    // Advances the match by dt seconds.
    void update(float dt) override;
    // Draws the match screen.
    void render() override;
    // True for Pvp.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
    Guarded<PvpState> state;
    // The waiting indicator of the bid window.
    Guarded<std::optional<Loader>> bid_loader;
    Guarded<std::vector<CoinSprite>> coins;
    // A hand card is held by the mouse (main thread only).
    bool dragging = false;
};

}  // namespace quillfen
