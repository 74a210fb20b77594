// network_manager: NetworkManager, the service that owns the client's one connection to
// the game server, and its synchronous send.
//
// `socket` is the cell that send() writes to: a descriptor under its own lock, -1 while
// there is no connection. The connection thread fills it with its own duplicate of each
// new connection and closes and empties it when the connection ends. send() holds the
// cell's lock while it frames and writes one packet, so frames of concurrent senders never
// interleave; it takes no other lock. Callers may hold App's state or inventory lock
// (lock order: see core/app.hpp). Without a connection a packet is dropped silently; a
// failed write is logged and the packet is lost.
// Depends on: messages/packet, protocol/bincode (framing), services/service_container,
//             lib/guarded (the cell), lib/log, POSIX sockets.
#pragma once

#include <atomic>       // flags and counters read by several threads
#include <cstdint>      // ping and attempts
#include <memory>       // shared handles
#include <string_view>  // the service path

#include "lib/guarded.hpp"
#include "messages/packet.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A descriptor that means "not connected".
inline constexpr int kNoSocket = -1;

// The socket cell: a connected stream socket's descriptor, or kNoSocket.
using SocketCell = Guarded<int>;

class NetworkManager {
  public:
    static constexpr std::string_view kServicePath = "client::network::NetworkManager";

    // Not connected, no attempts made, reconnecting allowed.
    explicit NetworkManager(std::shared_ptr<ServiceContainer> services);

    // Frames the packet alone and writes it to the connection; drops it without a
    // connection; a failed write gives "Error sending message: <error>" (client::network).
    void send(const Packet& packet);

    // Start-up step: forms the server's socket address from App's server_ip and port
    // 63444, writes "Connecting {}" and starts the connection thread; returns at once.
    void listen();

    std::shared_ptr<ServiceContainer> services;
    // The connection send() writes to (shared with the connection thread).
    std::shared_ptr<SocketCell> socket;
    // Last round trip in milliseconds.
    std::atomic<std::int64_t> ping{0};
    // Connection attempts made by this process, successful ones included.
    std::atomic<std::int32_t> attempts{0};
    // The connection thread tries again only while this is set.
    std::atomic<bool> reconnect{true};
    // Set while a connection is established.
    std::atomic<bool> connected{false};
};

}  // namespace quillfen
