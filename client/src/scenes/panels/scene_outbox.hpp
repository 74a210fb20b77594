// scene_outbox: the one way the menu screens reach the server: the outbox registered in
// the service container. A send that cannot go out (no connection) is refused at once; a
// screen then tells the player (send_or_notice) and leaves its own view as it was, so
// nothing the player sees claims a change the server never heard of.
// Depends on: services/service_container, core/outbox, core/app (the notice).
#pragma once

#include "core/app/notice.hpp"             // kNotSentNotice
#include "core/outbox.hpp"                 // the outbox
#include "messages/packet.hpp"             // what is sent
#include "services/service_container.hpp"  // where it is registered

namespace quillfen {

class App;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The registered outbox; a missing one is the registry's fatal failure.
Outbox& scene_outbox(const ServiceContainer& services);

// Shows kNotSentNotice, a Danger notice.
void notice_not_sent(App& app);

// Sends the packet through App's registry; when it cannot go out, shows kNotSentNotice
// and returns false: the caller then changes nothing of its own.
bool send_or_notice(App& app, const Packet& packet);

}  // namespace quillfen
