#include "scenes/main_menu/leaderboard_request.hpp"

#include "core/outbox.hpp"
#include "messages/packet.hpp"

namespace quillfen::main_menu {

void request_leaderboard(ServiceContainer& services) {
    services.get<Outbox>()->send(packet::LeaderBoardRequest{});
}

}  // namespace quillfen::main_menu
