// warning_window: the modal window "warning" that shows GlobalState::error (translated)
// over a dark backdrop; Escape closes it and clears the error.
// Depends on: core/app, core/global_state.
#pragma once

namespace quillfen {

class App;
struct GlobalState;
struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Opens (when needed) and draws the warning for the snapshot's error, if it has one.
void render_warning_window(App& app, RlBackend& backend, const GlobalState& snapshot);

}  // namespace quillfen
