// profile_line: one player's line in the bid window: name, medal and rating, win rate,
// and for the local player the gold. profile_line builds the row (plain values in, GUI
// entities out); render_profile draws it to the right of x, or to the left ending at x.
#pragma once

#include <cstdint>   // gold, layers
#include <optional>  // gold only for the local player
#include <string>    // the rate text
#include <vector>    // the row

#include "model/player_public_profile.hpp"  // name, rating and counts
#include "toolkit/gui_entity.hpp"           // the row's entities

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The win rate in whole percent: 100 without losses (a profile without games too), 0 for
// losses without games, else wins / games x 100 in 32-bit float rounded half away from zero.
float win_rate(const PlayerPublicProfile& profile);

// "| 57%" for a line running rightwards (side flag set), "57% |" for one running leftwards.
std::string win_rate_text(float rate, bool rightwards);

// The entities of the line; the coin and gold only when gold is given (the local player).
std::vector<GuiEntity> profile_line(std::uint32_t layer, const PlayerPublicProfile& profile,
                                    std::optional<std::int64_t> gold, bool rightwards);

// Draws the line from (x, y) with row height height / 6, rightwards or leftwards.
void render_profile(RlBackend& backend, const PlayerPublicProfile& profile, std::optional<std::int64_t> gold,
                    bool rightwards, float x, float y, float height);

}  // namespace quillfen
