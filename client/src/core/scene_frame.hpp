// scene_frame: SceneFrame, what App hands the active scene for one frame: the shared
// player state, the renderer, the way to the server, the application state as the frame
// found it and the frame time. App builds one per frame (one look-up of the Outbox), so a
// scene never searches the service registry while it runs; a test builds one the same way.
#pragma once

#include "core/app/global_state.hpp"  // the state as the frame found it

namespace quillfen {

class App;
class Outbox;
struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct SceneFrame {
    // The shared player state: inventory, profile, catalogue, notices, the state machine.
    App& app;
    // Drawing, the GUI's per-id state, sounds, the screen size.
    RlBackend& backend;
    // Where the scene's requests leave.
    Outbox& outbox;
    // A copy of the application state taken when the frame began.
    GlobalState state;
    // Seconds since the last frame.
    float dt = 0.0f;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The frame of the given App: its state now, the registered Outbox, the renderer.
SceneFrame make_scene_frame(App& app, float dt);

}  // namespace quillfen
