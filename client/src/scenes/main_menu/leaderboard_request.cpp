#include "scenes/main_menu/leaderboard_request.hpp"

#include "messages/packet.hpp"
#include "network/network_manager.hpp"

namespace quillfen {

void request_leaderboard(ServiceContainer& services) {
    services.get<NetworkManager>()->send(packet::LeaderBoardRequest{});
}

}  // namespace quillfen
