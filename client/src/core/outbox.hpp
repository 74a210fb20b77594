// outbox: Outbox, the one way up the layers to the server. App, its state edits, the
// scenes and the match hand every request to the Outbox registered in the service
// registry; the connection implements it (start-up registers the connection under Outbox
// too), so nothing above the network names the connection's classes.
// send() frames and writes one packet synchronously, whole or not at all, and is the
// innermost lock of the lock order in core/app/app.hpp: callers may hold App's state or
// inventory lock while they send.
// Depends on: messages/packet (what is sent).
#pragma once

#include "messages/packet.hpp"  // what is sent

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class Outbox {
  public:
    virtual ~Outbox() = default;

    // Frames and writes the packet alone; false when it was dropped (no connection, or
    // the write failed and ended the connection).
    virtual bool send(const Packet& packet) = 0;
};

}  // namespace quillfen
