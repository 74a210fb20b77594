#include "scenes/panels/scene_outbox.hpp"

#include <string>  // the notice's text

#include "core/app/app.hpp"  // the notices

namespace quillfen {

void notice_not_sent(App& app) {
    app.notices.lock()->push_back(
        Notice{.kind = ServerMessageType::Danger, .text = std::string(kNotSentNotice)});
}

bool send_or_notice(App& app, Outbox& outbox, const Packet& packet) {
    if (outbox.send(packet))
        return true;
    notice_not_sent(app);
    return false;
}

}  // namespace quillfen
