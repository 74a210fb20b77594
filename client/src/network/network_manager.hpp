// network_manager: NetworkManager, the service that owns the client's one connection to
// the game server: listen() starts the connector thread (connector.hpp), send() queues one
// packet for the connection's writer thread, on_server_message() applies one received
// packet (dispatch.cpp). It is the client's Outbox and LinkStatus: start-up registers it
// under both types, and every layer above sends and reads the connection's state through
// them.
//
// Sending never waits on the network. send() encodes the packet into its own frame on the
// caller's thread and queues it (net::SendQueue, bounded in bytes); it fails at once
// without a connection and, with a record, when the queue is full. While a connection is
// attached its writer thread writes the frames out in order, whole, with no lock held; a
// write that fails or passes the send time-out is logged and shuts the connection down
// (the read loop then sees it closed and the connector's reconnect policy applies), and
// every send fails until the next connection is attached. The queue's lock is the
// innermost of the lock order in core/app/app.hpp, so a caller may hold any of App's locks
// while it sends.
#pragma once

#include <atomic>       // flags and counters read by several threads
#include <chrono>       // the send time-out
#include <cstddef>      // the queue's bound
#include <cstdint>      // ping and attempts
#include <memory>       // shared handles
#include <mutex>        // the writer's lock
#include <string_view>  // the service path
#include <thread>       // the connector and writer threads
#include <vector>       // a connection's first packets

#include "core/files/server_address.hpp"
#include "core/link_status.hpp"
#include "core/outbox.hpp"
#include "messages/packet.hpp"
#include "network/send_queue.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A descriptor that means "not connected".
inline constexpr int kNoSocket = -1;
// The most bytes of frames that wait for the writer at once.
inline constexpr std::size_t kSendQueueBytes = std::size_t{1} << 20;
// Target of the connection's records.
inline constexpr std::string_view kNetworkTarget = "client::network";
// How long one write may stay blocked before the connection is given up.
inline constexpr std::chrono::milliseconds kSendTimeout{10000};

class NetworkManager final : public Outbox, public LinkStatus {
  public:
    static constexpr std::string_view kServicePath = "client::network::NetworkManager";

    // Not connected, no attempts made, reconnecting allowed.
    explicit NetworkManager(std::shared_ptr<ServiceContainer> services);
    // Detaches the connection (joins the writer).
    ~NetworkManager() override;
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Logs "Connecting {address}", takes the start-up identity (cfg, then the "pid" and
    // "key" arguments) and starts the connector thread (stop() ends it); returns at once.
    void listen(const SocketAddress& address);

    // Encodes the packet into its own frame and queues it for the writer (true); false
    // at once without a connection, and with the record "Send queue full ..." when the
    // queue holds too much already.
    bool send(const Packet& packet) override;

    // Start-up step: listen() with App's server_ip and port 63444.
    void listen();

    // At exit: ends the connector thread (its waits end, a live connection is shut down)
    // and joins it, the connection's heartbeat with it; nothing happens without listen().
    void stop();

    // Applies one packet from the server (connector thread only; see dispatch.cpp); the
    // packet's contents are moved where they are kept, not copied.
    void on_server_message(Packet packet);

    // Makes fd (a connected stream socket, still owned by the caller) the connection that
    // sends go to: the queue starts over with the first packets ahead of any other, and a
    // writer thread writes it out. A connection attached before is detached first.
    void attach(int fd, const std::vector<Packet>& first = {});

    // Refuses sends from now on, drops what waits and joins the writer (whose write in
    // progress ends with the send time-out, or at once once the socket is shut down).
    void detach();

    // True while a connection is attached and its writer has not failed.
    bool attached() const;

    // Waits until every queued frame has been written (or the connection ended); false
    // when the limit passed first.
    bool flush(std::chrono::milliseconds limit = std::chrono::milliseconds{5000});

    // Shuts the attached connection down, so that the read loop ends and the connector
    // reconnects; nothing without one.
    void drop_connection();

    std::shared_ptr<ServiceContainer> services;
    // Connection attempts made by this process, successful ones included.
    std::atomic<std::int32_t> attempts{0};
    // The connector tries again only while this is set.
    std::atomic<bool> reconnect{true};
    // The send time-out given to every new connection.
    std::chrono::milliseconds send_timeout = kSendTimeout;

  private:
    // The connector thread started by listen().
    std::jthread connector_;
    // The frames waiting for the writer.
    net::SendQueue queue_{kSendQueueBytes};
    // attach, detach and drop_connection, one at a time.
    std::mutex writer_lock_;
    // The attached connection's descriptor (kNoSocket without one) and its writer thread.
    int writer_fd_ = kNoSocket;
    std::jthread writer_;
};

}  // namespace quillfen
