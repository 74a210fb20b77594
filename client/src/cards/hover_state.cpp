/*
 * Keeps one hover state, created on first use after the thread check.
 */
#include "cards/hover_state.hpp"

#include "toolkit/main_thread.hpp"  // the guard

namespace quillfen {

HoverState& hover_state() {
    check_render_thread();
    static HoverState state;
    return state;
}

}  // namespace quillfen
