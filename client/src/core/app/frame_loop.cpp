/*
 * Drives one frame from input to drawn screen. Input is stamped first, so App::update works with
 * this frame's presses; the hover and cursor state it finds is still the previous frame's, because
 * the resets run after the update and just before drawing.
 */
#include "core/app/frame_loop.hpp"

#include <chrono>  // click times

#include "cards/card_faces.hpp"   // the frame's face compositions
#include "cards/hover_state.hpp"  // the hovered thing
#include "core/app/app.hpp"
#include "toolkit/input_latch.hpp"
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace quillfen {

void read_frame_input(RlBackend& backend) {
    using namespace std::chrono;
    release_latched_input();
    backend.double_click = false;
    if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        const auto since = duration_cast<milliseconds>(system_clock::now() - backend.last_click).count();
        // Measured before last_click is replaced: a gap of 300 ms counts, 301 does not. Each press
        // restamps, so a quick third press pairs with the second.
        if (since < kDoubleClickMillis)
            backend.double_click = true;
        backend.last_click = system_clock::now();
    }
    if (IsKeyPressed(KEY_BACKSPACE))
        backend.held_keys[KEY_BACKSPACE] = system_clock::now();
    if (IsKeyReleased(KEY_BACKSPACE))
        backend.held_keys.erase(KEY_BACKSPACE);
}

void reset_frame_state(RlBackend& backend) {
    backend.mouse_over_gui = false;
    backend.cursor = 0;
    hover_state().hovered = std::monostate{};
    backend.gui_begin_frame();
    card_faces().cache.begin_frame();
    backend.advance_loading();
}

bool run_frame(App& app) {
    RlBackend& backend = rl();
    read_frame_input(backend);
    const float dt = GetFrameTime();
    // Leaving here, ahead of BeginDrawing, means an ending pass never opens a drawing without its
    // EndDrawing.
    if (app.quitting() || WindowShouldClose())
        return false;
    app.update(dt);
    reset_frame_state(backend);
    BeginDrawing();
    ClearBackground(palette::kTable);
    app.render();
    EndDrawing();
    return true;
}

void run_frame_loop(App& app) {
    while (run_frame(app)) {
    }
}

}  // namespace quillfen
