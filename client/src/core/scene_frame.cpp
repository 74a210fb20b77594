#include "core/scene_frame.hpp"

#include "core/app/app.hpp"        // the state and the registry
#include "core/outbox.hpp"         // the registered outbox
#include "toolkit/rl_backend.hpp"  // the renderer

namespace quillfen {

SceneFrame make_scene_frame(App& app, float dt) {
    return SceneFrame{app, rl(), *app.services->get<Outbox>(), app.get_state(), dt};
}

}  // namespace quillfen
