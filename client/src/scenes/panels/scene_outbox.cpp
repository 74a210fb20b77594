#include "scenes/panels/scene_outbox.hpp"

#include "core/app/app.hpp"  // the registry and the notices

namespace quillfen {

Outbox& scene_outbox(const ServiceContainer& services) {
    return *services.get<Outbox>();
}

void notice_not_sent(App& app) {
    app.notices.lock()->push_back(not_sent_notice());
}

bool send_or_notice(App& app, const Packet& packet) {
    if (scene_outbox(*app.services).send(packet))
        return true;
    notice_not_sent(app);
    return false;
}

}  // namespace quillfen
