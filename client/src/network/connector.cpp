#include "network/connector.hpp"

#include <condition_variable>  // waits a stop request ends
#include <exception>           // what escapes a step
#include <mutex>               // the waits' lock
#include <optional>            // a heartbeat that could not start
#include <stop_token>          // stopping the threads
#include <thread>              // the connector and heartbeat threads
#include <utility>             // move
#include <variant>             // connect results

#include "core/app/app.hpp"
#include "core/app/global_state.hpp"
#include "core/files/assets_cache.hpp"
#include "lib/fatal.hpp"
#include "lib/log.hpp"
#include "network/network_manager.hpp"
#include "network/read_loop.hpp"
#include "network/socket_io.hpp"

namespace quillfen {

namespace {

constexpr std::string_view kTarget = kNetworkTarget;

// Runs one step of the connection's threads: an exception is an error record, never std::terminate.
template <typename Step>
void run_guarded(std::string_view what, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        log::error(kTarget, "{} failed: {}", what, e.what());
    } catch (...) {
        log::error(kTarget, "{} failed: unknown exception", what);
    }
}

// Waits for the duration; true when the stop request ended the wait.
bool stopped_within(const std::stop_token& stop, std::chrono::milliseconds duration) {
    std::mutex unused;
    std::condition_variable_any wake;
    std::unique_lock lock{unused};
    wake.wait_for(lock, stop, duration, [] { return false; });
    return stop.stop_requested();
}

// A Ping at once and then every interval, until its connection ends.
std::optional<std::jthread> start_heartbeat(std::shared_ptr<NetworkManager> network,
                                            std::chrono::milliseconds interval) {
    try {
        return std::jthread{[network = std::move(network), interval](const std::stop_token& stop) {
            run_guarded("Heartbeat", [&] {
                do {
                    network->send(packet::Ping{utc_millis()});
                } while (!stopped_within(stop, interval));
            });
        }};
    } catch (const std::system_error& e) {
        // A connection without heartbeat still works; the server may drop it later.
        log::error(kTarget, "Unable to start the heartbeat: {}", e.what());
        return std::nullopt;
    }
}

// Shuts the connection down when it goes out of scope, so that a write in progress
// returns before the writer is joined.
struct ShutDownOnExit {
    int fd;
    ~ShutDownOnExit() { net::shut_down_socket(fd); }
};

// One connected session: introduction, heartbeat, the read loop, and the clean-up. A stop
// request shuts the connection down, which ends the read loop and any blocked send.
void serve_connection(const std::shared_ptr<NetworkManager>& network, App& app, const SocketAddress& address,
                      int fd, const StartupIdentity& identity, const ConnectorTiming& timing,
                      const std::stop_token& stop, const net::PacketHandler& on_packet) {
    log::info(kTarget, "Connected: {}", address.text());
    network->connected.store(true, std::memory_order_relaxed);
    int for_sending = kNoSocket;
    {
        const std::stop_callback on_stop{stop, [fd] { net::shut_down_socket(fd); }};
        run_guarded("Connection", [&] {
            app.alter_state([](GlobalState& s) { s.loaded_stages.insert(kStageConnected); });
            if (!net::set_send_timeout(fd, network->send_timeout))
                log::warn(kTarget, "Unable to set the send time-out: {}", net::errno_text(errno));
            const std::uint32_t crc = read_assets_crc(app.files.assets);
            log::debug(kTarget, "Assets crc {}", crc);
            for_sending = net::duplicate_socket(fd);
            if (for_sending < 0) {
                log::error(kTarget, "Unable to duplicate the connection: {}", net::errno_text(errno));
                return;
            }
            // The introduction goes ahead of every other frame of the connection.
            network->attach(for_sending,
                            {packet::InitRequest{InitRequestMessage{std::string{kClientVersion}, crc}},
                             packet::HandshakeRequest{HandshakeMessage{identity.pid, identity.key, {}}}});
            const std::optional<std::jthread> heartbeat = start_heartbeat(network, timing.heartbeat);
            const ShutDownOnExit ending{fd};
            net::run_read_loop(fd, on_packet);
        });
    }

    log::warn(kTarget, "Force disconnected");
    network->connected.store(false, std::memory_order_relaxed);
    network->detach();
    net::close_socket(for_sending);
    net::close_socket(fd);
    // What the server sends at every login must arrive again before the menus return.
    app.alter_state([](GlobalState& s) {
        for (std::uint8_t stage : {kStageConnected, kStageInitResponse, kStageServerSettings})
            s.loaded_stages.erase(stage);
    });
}

// One attempt and, when it connects, the session on it.
void attempt(const std::shared_ptr<NetworkManager>& network, App& app, const SocketAddress& address,
             const StartupIdentity& identity, const ConnectorTiming& timing, const std::stop_token& stop,
             const net::PacketHandler& on_packet) {
    network->attempts.fetch_add(1, std::memory_order_relaxed);
    net::ConnectResult result = net::connect_with_timeout(address, timing.connect_budget, stop);
    if (const auto* error = std::get_if<std::string>(&result)) {
        if (stop.stop_requested())
            return;
        app.alter_state([](GlobalState& s) { s.error = "Unable to connect"; });
        log::error(kTarget, "Unable to connect to {}: {}", address.text(), *error);
        network->connected.store(false, std::memory_order_relaxed);
    } else {
        serve_connection(network, app, address, std::get<int>(result), identity, timing, stop, on_packet);
    }
}

}  // namespace

StartupIdentity startup_identity(const ServiceContainer& services, const LocalConfig& config) {
    StartupIdentity identity;
    if (config.pid)
        identity.pid = Id{*config.pid};
    identity.key = config.key;
    if (auto pid = services.get_option_value("pid"))
        identity.pid = Id{*pid};
    if (auto key = services.get_option_value("key"))
        identity.key = LoginKey{*key};
    return identity;
}

void run_connector(std::shared_ptr<NetworkManager> network, std::shared_ptr<App> app, SocketAddress address,
                   StartupIdentity identity, ConnectorTiming timing, std::stop_token stop,
                   net::PacketHandler on_packet) {
    if (!on_packet)
        on_packet = [&network](Packet&& packet) { network->on_server_message(std::move(packet)); };
    for (;;) {
        run_guarded("Connection",
                    [&] { attempt(network, *app, address, identity, timing, stop, on_packet); });
        if (stop.stop_requested())
            break;
        if (network->attempts.load(std::memory_order_relaxed) >= kMaxConnectAttempts)
            network->reconnect.store(false, std::memory_order_relaxed);
        if (!network->reconnect.load(std::memory_order_relaxed)) {
            log::warn(kTarget, "Will not try to reconnect any more");
            return;
        }
        if (stopped_within(stop, timing.retry_delay))
            break;
        log::warn(kTarget, "Reconnecting");
    }
    log::info(kTarget, "Connection stopped");
}

void NetworkManager::listen(const SocketAddress& address) {
    log::info(kTarget, "Connecting {}", address.text());
    auto self = services->get<NetworkManager>();
    auto app = services->get<App>();
    StartupIdentity identity = startup_identity(*services, app->get_local_config());
    try {
        connector_ = std::jthread{[self = std::move(self), app = std::move(app), address,
                                   identity = std::move(identity)](std::stop_token stop) {
            run_connector(self, app, address, identity, {}, std::move(stop));
        }};
    } catch (const std::system_error& e) {
        fatal(kTarget, "failed to spawn thread: {}", e.what());
    }
}

void NetworkManager::stop() {
    connector_.request_stop();
    if (connector_.joinable())
        connector_.join();
}

}  // namespace quillfen
