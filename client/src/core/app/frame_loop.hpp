// frame_loop: one pass of the client's frame loop and the loop itself, on the main thread:
// input stamped (double click, held Backspace), the exit test, App::update, the backend's
// per-frame resets, then App::render between BeginDrawing and EndDrawing on the table colour.
#pragma once

#include <raylib.h>  // Color

namespace quillfen {

class App;
struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Two left presses less than this many milliseconds apart make a double click.
inline constexpr long kDoubleClickMillis = 301;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Clears double_click, then stamps this frame's left press and Backspace.
void read_frame_input(RlBackend& backend);

// The resets between update and drawing: mouse_over_gui, cursor, hovered, and the GUI's
// frame begun (gui_layer recounted from the modal windows drawn in the last frame), the
// frame's account of card-face composition begun; then the next step of what start-up
// left for later (RlBackend::advance_loading).
void reset_frame_state(RlBackend& backend);

// One pass; false (before App::update) when the state is Quit or the window should close.
bool run_frame(App& app);

// Runs passes until one returns false.
void run_frame_loop(App& app);

}  // namespace quillfen
