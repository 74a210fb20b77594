// input_injection: drives raylib's own input state from tests. Mouse, wheel and key
// state go in through raylib's automation events (PlayAutomationEvent), typed characters
// through the window's character callback, as the platform layer would deliver them.
// run_frame then draws one frame; its EndDrawing polls input, so the state set before a
// frame is what that frame sees as pressed, and the next frame as held.
#pragma once

#include <functional>  // frame bodies
#include <string>      // typed text

namespace quillfen::test {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Moves the mouse to (x, y).
void move_mouse(float x, float y);
// Puts the left mouse button down or up.
void mouse_down();
void mouse_up();
// One wheel step (positive: away from the user) for the next frame.
void wheel(int steps);
// Puts a key (raylib key code) down or up.
void key_down(int key);
void key_up(int key);
// Queues the characters of a UTF-8 text for the next frame.
void type_text(const std::u32string& text);
// Runs one frame: BeginDrawing, draw, EndDrawing.
void run_frame(const std::function<void()>& draw);
// Releases the mouse button and the keys the tests use, empties the queues, runs a frame.
void reset_input();

}  // namespace quillfen::test
