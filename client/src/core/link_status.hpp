// link_status: LinkStatus, what every frame shows of the connection: whether it is up and
// the last round trip. The connection writes both (it is a LinkStatus, registered under
// that type too); App reads them for the status line, the debug overlay and the
// reconnecting indicator, without naming the connection.
#pragma once

#include <atomic>   // read by the frame, written by the connection thread
#include <cstdint>  // the ping

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct LinkStatus {
    // Last round trip in milliseconds.
    std::atomic<std::int64_t> ping{0};
    // Set while a connection is established.
    std::atomic<bool> connected{false};
};

}  // namespace quillfen
