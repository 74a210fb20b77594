// round_ability_window: the announcement of a round's ability "pvp_round_ability": a plain
// window with the ability's title and description that drops in from above the screen,
// springs back and sinks for ten seconds, hanging on two chains up to the top edge. The
// sizes, the path and the chains are pure functions; the window is drawn from the texts.
#pragma once

#include <string>  // the texts

#include <raylib.h>  // Vector2 text sizes

#include "match/match_windows.hpp"  // the id
#include "toolkit/animation.hpp"    // the drop-in
#include "toolkit/rect.hpp"         // the window

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kRoundAbilityTitleFont = "play-bold-64";
inline constexpr const char* kRoundAbilityTextFont = "play-40";
inline constexpr float kChainLink = 32.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The window as created: x 200, just above the screen, as wide as the wider text + 64 and
// as high as both texts + 64.
Rect round_ability_window_rect(Vector2 title, Vector2 description);

// Falls to y 250 in 0.3 s, springs back to 200 in 0.1 s, sinks to 300 in 10 s (x 200).
Animation round_ability_drop_in();

// The pairs of chain links above a window whose top is at y: none when y <= 0, else
// enough 32-pixel links to reach the top edge of the screen.
int round_ability_chain_links(float y);

// Creates the window when it is not open and draws it with the texts and its chains.
void render_round_ability_window(RlBackend& backend, const std::string& title,
                                 const std::string& description);

}  // namespace quillfen
