// leaderboard_window: the modal window "app_leaders" that shows the leader rows while
// there are any (App::leaders, filled by the server's leaderboard answer); closing it
// empties the list.
#pragma once

#include <cstdint>  // places and values
#include <string>   // player names
#include <tuple>    // one row
#include <vector>   // the rows

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One leaderboard row: place counted from 0, player name, value.
using LeaderRow = std::tuple<std::uint64_t, std::string, std::int64_t>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Opens (when needed) and draws the window of the rows (the caller holds their lock);
// closing it empties them.
void render_leaderboard_window(RlBackend& backend, std::vector<LeaderRow>& leaders);

}  // namespace quillfen
