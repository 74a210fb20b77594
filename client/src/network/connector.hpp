// connector: the connector thread of NetworkManager and its heartbeat threads.
//
// The connector connects (a time limit per attempt), introduces the client with
// InitRequest ("0.4.3", the cached assets checksum) and HandshakeRequest (the start-up
// identity, also on every reconnection) as the first frames of the connection's writer
// (NetworkManager::attach), starts the connection's heartbeat thread (a Ping queued at
// once and every interval; it ends, and is joined, with its connection), then runs the
// read loop and dispatches every packet on its own thread. After a failed attempt or a
// lost connection it decides: with more than 14 attempts made in the process (successful
// ones included) or reconnect cleared it ends ("Will not try to reconnect any more");
// otherwise it waits and tries again ("Reconnecting").
//
// Nothing escapes these threads: an exception in a connection's work is the error record
// "Connection failed: {}" (or "Heartbeat failed: {}"), the connection ends and the policy
// above applies. A stop request ends every wait, shuts a live connection down (which ends
// the read loop and any write in progress) and ends the thread ("Connection stopped").
//
// The introduction packets are the first bytes of every connection: attach queues them
// before it accepts any other send. A lost connection detaches the writer, clears
// `connected` and removes the loading stages that the server must send again (connected,
// init response, server settings). Records carry the target "client::network".
#pragma once

#include <chrono>      // timings
#include <cstdint>     // attempts
#include <memory>      // shared handles
#include <optional>    // identity parts
#include <stop_token>  // ending the thread

#include "core/files/local_config.hpp"
#include "core/files/server_address.hpp"
#include "lib/utc_clock.hpp"  // the pings' time (callers use it too)
#include "model/id.hpp"
#include "model/login_key.hpp"
#include "network/read_loop.hpp"
#include "services/service_container.hpp"

namespace quillfen {

class App;
class NetworkManager;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The most connection attempts one process makes.
inline constexpr std::int32_t kMaxConnectAttempts = 15;

// The identity every handshake of the process carries (captured once at start-up).
struct StartupIdentity {
    std::optional<Id> pid;
    std::optional<LoginKey> key;
};

// The connector's clock.
struct ConnectorTiming {
    std::chrono::milliseconds connect_budget{3000};
    std::chrono::milliseconds retry_delay{5000};
    std::chrono::milliseconds heartbeat{10000};
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The local configuration's pid and key, each replaced by the "pid"/"key" argument when given.
StartupIdentity startup_identity(const ServiceContainer& services, const LocalConfig& config);

// The connector thread's body: connects, reads and reconnects until the policy or the stop
// request ends it. Packets go to on_packet (NetworkManager::on_server_message when empty).
void run_connector(std::shared_ptr<NetworkManager> network, std::shared_ptr<App> app, SocketAddress address,
                   StartupIdentity identity, ConnectorTiming timing = {}, std::stop_token stop = {},
                   net::PacketHandler on_packet = {});

}  // namespace quillfen
