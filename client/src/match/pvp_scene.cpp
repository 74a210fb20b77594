/*
 * Runs the match scene's frame: queued packets change the match state first, then update_match
 * advances it by the frame time, and render draws what results. Shared services are fetched from
 * the container when needed.
 */
#include "match/pvp_scene.hpp"

#include <utility>  // move

#include "core/app/app.hpp"          // the App service
#include "core/scene_inboxes.hpp"    // the match inbox
#include "match/board_layout.hpp"    // the hero's place, the frame's geometry
#include "match/card_change.hpp"     // apply_change
#include "match/match_input.hpp"     // the board's frame
#include "match/match_messages.hpp"  // what each packet does
#include "match/match_screen.hpp"    // the drawing
#include "toolkit/rl_backend.hpp"    // sounds, the screen size

namespace quillfen {

// The default player calls rl() each time a sound is played, so constructing the scene does not
// touch the backend.
PvpScene::PvpScene(std::shared_ptr<ServiceContainer> registry)
    : services(std::move(registry)),
      sound([](std::string_view name, float volume) { rl().play_sound(name, volume); }) {}

void PvpScene::update(const SceneFrame& frame) {
    consume_net();
    update_match(*this, frame.dt);
}

void PvpScene::render(const SceneFrame&) {
    render_match_screen(*this);
}

bool PvpScene::is_applied(const AppState& app) const {
    return is_state<app_state::Pvp>(app);
}

void PvpScene::consume_net() {
    auto app = services->get<App>();
    auto inbox = services->get<MatchInbox>();
    auto queue = inbox->queue.lock();
    if (queue->empty())
        return;
    MatchFrame frame{*app, coins, BoardGeometry::current(), sound};
    while (!queue->empty()) {
        // Moved out and popped before it is applied, so a packet whose handling throws is not met
        // again by the next drain.
        Packet packet = std::move(queue->front());
        queue->pop_front();
        // Taken after the queue, as the lock order asks, and released at the end of each pass.
        auto match = state.lock();
        apply_match_packet(*match, packet, frame);
    }
}

void PvpScene::apply_change(const std::shared_ptr<ServiceContainer>& registry, RenderCard& card,
                            const ChangeCard& change) {
    auto app = registry->get<App>();
    apply_card_change(*app, card, change, rl().screen_size);
}

Point PvpScene::get_hero_default_pos(float card_width) {
    return hero_default_pos(card_width, rl().screen_size);
}

}  // namespace quillfen
