// raylib_log: raylib's own trace lines, written into the process log.
//
// Each line goes to the log at its own level under the target "raylib", so nothing of
// raylib's reaches the terminal. A warning or error already written once is counted
// instead of written again (the typeface build alone raises the same glyph warning for
// each typeface); report_raylib_repeats() then writes one record per repeated warning
// with its count. Safe to call from any thread: raylib traces from the typeface workers.
#pragma once

#include <string>  // the last warning

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Sends raylib's trace lines to the log: every level from trace on when RL_TRACE is set,
// from info on otherwise. Call before InitWindow.
void route_raylib_log();

// The last warning or error raylib traced ("" when none): what a failed start-up step says.
std::string last_raylib_warning();

// Writes "<warning> (N times in all)" for each warning raylib repeated since the last
// report, then forgets the counts.
void report_raylib_repeats();

}  // namespace quillfen
