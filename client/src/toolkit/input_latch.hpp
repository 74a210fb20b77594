// input_latch: every press and release of the mouse buttons and keys is seen by a frame.
//
// raylib keeps one state per button and key, set by the windowing library's callbacks
// while a frame polls its events; a press and its release that arrive in the same poll
// (a quick click while a frame is slow) leave it as it was, and the press is lost. The
// latch wraps those callbacks: the first change of a button or key in a poll goes to
// raylib at once, later ones wait in a short queue and reach raylib one a frame, so the
// frames see down, then up. A queue that is full drops its newest change.
#pragma once

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Puts the latch in front of raylib's button and key callbacks of the open window (once).
void latch_window_input();

// Start of a frame, before its input is read: hands raylib the next waiting change of
// each button and key that changed in no poll since the last frame began.
void release_latched_input();

}  // namespace quillfen
