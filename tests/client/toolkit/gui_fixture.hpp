// gui_fixture: the fixture of GUI input tests: a window test whose per-id GUI state,
// windows and injected input start empty, with the frame loop's per-frame resets.
#pragma once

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
        backend().gui_layer = backend().gui_modal_count();
        run_frame(std::forward<F>(draw));
    }
};

}  // namespace quillfen::test
