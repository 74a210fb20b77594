#include "scenes/main_menu/leaderboard_request.hpp"

#include "core/app/app.hpp"
#include "messages/packet.hpp"
#include "scenes/panels/scene_outbox.hpp"

namespace quillfen::main_menu {

void request_leaderboard(ServiceContainer& services) {
    send_or_notice(*services.get<App>(), packet::LeaderBoardRequest{});
}

}  // namespace quillfen::main_menu
