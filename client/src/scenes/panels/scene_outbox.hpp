// scene_outbox: how the menu screens reach the server: through the frame's outbox, from
// their update steps. A send that cannot go out (no connection) is refused at once; a
// screen then tells the player (send_or_notice) and leaves its own view as it was, so
// nothing the player sees claims a change the server never heard of.
#pragma once

#include "core/app/notice.hpp"  // kNotSentNotice
#include "core/outbox.hpp"      // the outbox
#include "messages/packet.hpp"  // what is sent

namespace quillfen {

class App;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Shows kNotSentNotice, a Danger notice.
void notice_not_sent(App& app);

// Sends the packet; when it cannot go out, shows kNotSentNotice and returns false: the
// caller then changes nothing of its own.
bool send_or_notice(App& app, Outbox& outbox, const Packet& packet);

}  // namespace quillfen
