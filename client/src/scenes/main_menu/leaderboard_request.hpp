// leaderboard_request: the main menu's one request of its own: asking the server for the
// leader board. The answer fills App's leader rows, which the application core shows.
// Depends on: services/service_container, core/outbox.
#pragma once

#include "services/service_container.hpp"

namespace quillfen::main_menu {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Sends LeaderBoardRequest through the registry's Outbox; offline, a notice says it was not sent.
void request_leaderboard(ServiceContainer& services);

}  // namespace quillfen::main_menu
