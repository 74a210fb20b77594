// leaderboard_request: the main menu's one request of its own: asking the server for the
// leader board. The answer fills App's leader rows, which the application core shows.
#pragma once

#include "core/outbox.hpp"  // where the request leaves

namespace quillfen {

class App;

}  // namespace quillfen

namespace quillfen::main_menu {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Sends LeaderBoardRequest; offline, a notice says it was not sent.
void request_leaderboard(App& app, Outbox& outbox);

}  // namespace quillfen::main_menu
