// menu_header: the bar at the top of the main menu with the player's gold, rating and
// name, laid out left to right from (10, 10) in rows of 25 pixels.
#pragma once

#include <cstdint>  // the GUI layer
#include <vector>   // the row

#include "model/player_profile.hpp"
#include "toolkit/gui_entity.hpp"
#include "toolkit/point.hpp"

namespace quillfen {

struct RlBackend;

}  // namespace quillfen

namespace quillfen::main_menu {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Where the header row starts and its line height.
inline constexpr Point kHeaderOrigin{10.0f, 10.0f};
inline constexpr float kHeaderRowHeight = 25.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The nine elements: coin, gold, medal, rating and "| " with the name, spaced, on the layer.
std::vector<GuiEntity> header_entities(const PlayerProfile& profile, std::uint32_t layer);

// Draws the header of the profile on the backend's current GUI layer.
void render_menu_header(RlBackend& backend, const PlayerProfile& profile);

}  // namespace quillfen::main_menu
