// pvp_scene: PvpScene, the match scene: the match in progress from the first bid to the
// final result. The connection thread only appends copies of match packets to the
// MatchInbox (core/scene_inboxes); the main thread drains it at the start of each update
// (consume_net) and owns everything else. The match state is read and written only under
// `state`.
//
// Lock order, outermost first: the inbox's queue, then state, then one of App's (notices,
// inventory, effects, loader) or coins / bid_loader. The drain holds the queue for its
// whole run and state for one packet at a time.
#pragma once

#include <memory>       // shared handles
#include <optional>     // the bid loader
#include <string_view>  // the service path
#include <vector>       // coins

#include "cards/render_card.hpp"
#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "match/coin_sprite.hpp"
#include "match/match_frame.hpp"
#include "match/match_input.hpp"
#include "match/pvp_state.hpp"
#include "messages/change_card.hpp"
#include "messages/packet.hpp"
#include "services/service_container.hpp"
#include "toolkit/loader.hpp"
#include "toolkit/point.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class PvpScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::pvp::PvpScene";

    // No match, an empty queue, the turn clock on a fresh random player id.
    explicit PvpScene(std::shared_ptr<ServiceContainer> services);

    // Advances the match by dt seconds; first drains the queue.
    void update(const SceneFrame& frame) override;
    // Draws the match screen.
    void render(const SceneFrame& frame) override;
    // True for Pvp.
    bool is_applied(const AppState& state) const override;

    // Applies every queued packet in arrival order, dropping the kinds the match does not apply.
    void consume_net();
    // Changes one card and launches the effect that shows the change.
    static void apply_change(const std::shared_ptr<ServiceContainer>& services, RenderCard& card,
                             const ChangeCard& change);
    // The hero's resting place for a hero card of that width, for the current screen size.
    static Point get_hero_default_pos(float card_width);

    std::shared_ptr<ServiceContainer> services;
    Guarded<PvpState> state;
    // The waiting indicator of the bid window.
    Guarded<std::optional<Loader>> bid_loader;
    Guarded<std::vector<CoinSprite>> coins;
    // A hand card is held by the mouse (main thread only).
    bool dragging = false;
    // What the last drawing asked the next update to send (main thread only).
    MatchRequests requests;
    // Plays the match's sounds; the backend's player unless a test replaces it.
    SoundPlayer sound;
};

}  // namespace quillfen
