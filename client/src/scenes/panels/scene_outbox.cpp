/*
 * Sends packets for the menu screens through the outbox and, when one is refused, queues a notice
 * for the player.
 */
#include "scenes/panels/scene_outbox.hpp"

#include "core/app/app.hpp"  // the notices

namespace quillfen {

void notice_not_sent(App& app) {
    app.notices.lock()->push_back(not_sent_notice());
}

bool send_or_notice(App& app, Outbox& outbox, const Packet& packet) {
    if (outbox.send(packet))
        return true;
    notice_not_sent(app);
    return false;
}

}  // namespace quillfen
