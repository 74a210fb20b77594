// leaderboard_window: the modal window "app_leaders" that shows App::leaders while it holds
// rows (filled by the server's leaderboard answer); closing it empties the list.
// Depends on: core/app.
#pragma once

namespace quillfen {

class App;
struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Opens (when needed) and draws the leaderboard window under App::leaders' lock.
void render_leaderboard_window(App& app, RlBackend& backend);

}  // namespace quillfen
