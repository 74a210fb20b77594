// gui_fixture: the fixture of GUI input tests: a window test whose per-id GUI state,
// windows and injected input start empty, with the frame loop's per-frame resets.
#pragma once

#include <string>   // window ids
#include <utility>  // forwarding frame bodies

#include "input_injection.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen::test {

class GuiTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        RlBackend& b = backend();
        b.windows.clear();
        b.text_inputs.clear();
        b.scroll_panels.clear();
        b.held_keys.clear();
        b.scroll_drag = {};
        b.gui_layer = 0;
        b.gui_depth = 0;
        reset_input();
    }
    void TearDown() override {
        reset_input();
        WindowTest::TearDown();
    }

    // One frame: the frame loop's resets (mouse_over_gui, the layer recount), then draw.
    template <typename F>
    void frame(F&& draw) {
        backend().mouse_over_gui = false;
        backend().gui_begin_frame();
        run_frame(std::forward<F>(draw));
    }

    // A press on (x, y) in one frame, released in the next; returns the press frame's result.
    template <typename F>
    auto click(float x, float y, F&& draw) {
        move_mouse(x, y);
        mouse_down();
        decltype(draw()) pressed{};
        frame([&] { pressed = draw(); });
        mouse_up();
        frame([&] { draw(); });
        return pressed;
    }

    // The button "Play" with its top-left at (x, y) in a 50-pixel row.
    GuiDraw draw_button(float x, float y) {
        return backend().gui_render_entity(RlBackend::gui_big_button(backend().gui_layer, "Play"), false,
                                           false, x, y, 50);
    }

    // Creates a 300 x 200 modal window at (400, 300).
    void open_modal(const std::string& id) {
        backend().gui_create_window(id, Animation{}, Rect{400, 300, 300, 200}, true, false, false,
                                    std::nullopt, kWindowModal);
    }
};

}  // namespace quillfen::test
