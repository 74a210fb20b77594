#include "scenes/panels/scene_outbox.hpp"

namespace quillfen {

NetworkManager& scene_outbox(const ServiceContainer& services) {
    return *services.get<NetworkManager>();
}

}  // namespace quillfen
