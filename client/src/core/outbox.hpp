// outbox: Outbox, the one way up the layers to the server. App, its state edits, the
// scenes and the match hand every request to the Outbox registered in the service
// registry; the connection implements it (start-up registers the connection under Outbox
// too), so nothing above the network names the connection's classes.
// send() never waits on the network: it frames the packet and queues it for the
// connection's writer thread, or refuses it at once (no connection, or too much waiting
// already). It takes only the queue's lock, the innermost of the lock order in
// core/app/app.hpp, so callers may hold any of App's locks while they send. Sends leave
// from an update or input step, never from drawing.
#pragma once

#include "messages/packet.hpp"  // what is sent

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class Outbox {
  public:
    virtual ~Outbox() = default;

    // Queues the packet, framed alone, to be written whole; false at once when it was
    // dropped (no connection, or the queue is full: a record says so).
    virtual bool send(const Packet& packet) = 0;
};

}  // namespace quillfen
