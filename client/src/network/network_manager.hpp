// network_manager: NetworkManager, the service that owns the client's one connection to
// the game server: listen() starts the connector thread (connector.hpp), send() writes
// one packet synchronously, on_server_message() applies one received packet (dispatch.cpp).
// It is the client's Outbox and LinkStatus: start-up registers it under both types, and
// every layer above sends and reads the connection's state through them.
//
// `socket` is the cell that send() writes to: a descriptor under its own lock, -1 while
// there is no connection. The connector fills it with its own duplicate of each new
// connection and closes and empties it when the connection ends. send() holds the cell's
// lock while it frames and writes one packet, so frames of concurrent senders never
// interleave; it takes no other lock. Callers may hold App's state or inventory lock
// (lock order: see core/app/app.hpp; the socket is always innermost). Without a connection a
// packet is dropped silently. Every frame is written whole or not at all: a write that
// fails or passes the send time-out is logged and ends the connection (the read loop then
// sees it closed and the connector's reconnect policy applies).
// Depends on: core/outbox, core/link_status (what it implements), messages/packet,
//             protocol/bincode (framing), services/service_container,
//             core/files/server_address, lib/guarded (the cell), lib/log, network/socket_io.
#pragma once

#include <atomic>       // flags and counters read by several threads
#include <chrono>       // the send time-out
#include <cstdint>      // ping and attempts
#include <memory>       // shared handles
#include <string_view>  // the service path
#include <thread>       // the connector thread

#include "core/files/server_address.hpp"
#include "core/link_status.hpp"
#include "core/outbox.hpp"
#include "lib/guarded.hpp"
#include "messages/packet.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A descriptor that means "not connected".
inline constexpr int kNoSocket = -1;
// Target of the connection's records.
inline constexpr std::string_view kNetworkTarget = "client::network";
// How long one write may stay blocked before the connection is given up.
inline constexpr std::chrono::milliseconds kSendTimeout{10000};

// The socket cell: a connected stream socket's descriptor, or kNoSocket.
using SocketCell = Guarded<int>;

class NetworkManager final : public Outbox, public LinkStatus {
  public:
    static constexpr std::string_view kServicePath = "client::network::NetworkManager";

    // Not connected, no attempts made, reconnecting allowed.
    explicit NetworkManager(std::shared_ptr<ServiceContainer> services);

    // Logs "Connecting {address}", takes the start-up identity (cfg, then the "pid" and
    // "key" arguments) and starts the connector thread (stop() ends it); returns at once.
    void listen(const SocketAddress& address);

    // Frames the packet alone and writes it whole to the connection (true); drops it
    // without a connection (false); a failed write gives "Error sending message: <error>",
    // ends the connection and returns false.
    bool send(const Packet& packet) override;

    // Start-up step: listen() with App's server_ip and port 63444.
    void listen();

    // At exit: ends the connector thread (its waits end, a live connection is shut down)
    // and joins it, the connection's heartbeat with it; nothing happens without listen().
    void stop();

    // Applies one packet from the server (connector thread only; see dispatch.cpp); the
    // packet's contents are moved where they are kept, not copied.
    void on_server_message(Packet packet);

    // Writes one packet's frame to the descriptor whose cell the caller holds locked;
    // on failure logs, shuts the connection down, closes it, empties the cell and returns false.
    static bool send_locked(int& fd, const Packet& packet);

    std::shared_ptr<ServiceContainer> services;
    // The connection send() writes to (shared with the connector thread).
    std::shared_ptr<SocketCell> socket;
    // Connection attempts made by this process, successful ones included.
    std::atomic<std::int32_t> attempts{0};
    // The connector tries again only while this is set.
    std::atomic<bool> reconnect{true};
    // The send time-out given to every new connection.
    std::chrono::milliseconds send_timeout = kSendTimeout;

  private:
    // The connector thread started by listen().
    std::jthread connector_;
};

}  // namespace quillfen
