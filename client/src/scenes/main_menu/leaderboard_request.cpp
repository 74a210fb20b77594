/*
 * Wraps one packet without arguments in a function that fits MenuOperation, so a menu entry can
 * point to it.
 */
#include "scenes/main_menu/leaderboard_request.hpp"

#include "core/app/app.hpp"
#include "messages/packet.hpp"
#include "scenes/panels/scene_outbox.hpp"

namespace quillfen::main_menu {

void request_leaderboard(App& app, Outbox& outbox) {
    send_or_notice(app, outbox, packet::LeaderBoardRequest{});
}

}  // namespace quillfen::main_menu
