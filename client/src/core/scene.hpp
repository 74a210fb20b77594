// scene: a screen of the client, updated and drawn while the application state is one it
// applies to. App keeps the scenes start-up hands it in a fixed list and drives the first whose
// is_applied accepts the current state; is_applied looks only at the state's variant and
// takes no lock.
// Depends on: core/frame_interfaces (Update, Render), core/app/app_state.
#pragma once

#include "core/app/app_state.hpp"     // the state asked about
#include "core/frame_interfaces.hpp"  // Update, Render

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class Scene : public Update, public Render {
  public:
    // True when this scene is the one to show in the state (its variant only).
    virtual bool is_applied(const AppState& state) const = 0;
    // The window changed size (after loading, on the main thread); most scenes ignore it.
    virtual void on_resize() {}
};

}  // namespace quillfen
