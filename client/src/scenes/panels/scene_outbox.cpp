#include "scenes/panels/scene_outbox.hpp"

namespace quillfen {

Outbox& scene_outbox(const ServiceContainer& services) {
    return *services.get<Outbox>();
}

}  // namespace quillfen
