// debug_overlay: the seven lines of figures shown at the top-left while App::debug_window
// is set (F1 or the options screen): screen size, card-face cache size, GUI layer, frame
// rate, ping, application state and loading stages.
#pragma once

#include <cstdint>  // sizes, layers, ping
#include <string>   // lines
#include <vector>   // lines

#include "core/app/global_state.hpp"  // state and stages
#include "toolkit/point.hpp"          // the screen size

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The figures the overlay shows.
struct DebugFigures {
    Point screen;
    std::uint64_t tex_cache_size = 0;  // bytes
    std::uint32_t gui_layer = 0;
    float fps = 0.0f;
    std::int64_t ping = 0;
};

inline constexpr const char* kDebugOverlayFont = "play-24";
inline constexpr float kDebugLineHeight = 25.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The seven lines ("Screen = 1336.00,900.00", ..., "Loaded = {0, 1}").
std::vector<std::string> debug_overlay_lines(const DebugFigures& figures, const GlobalState& state);

// Draws the overlay's background and lines.
void render_debug_overlay(RlBackend& backend, const std::vector<std::string>& lines);

}  // namespace quillfen
