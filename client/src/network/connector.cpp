#include "network/connector.hpp"

#include <thread>   // heartbeat threads, sleeping
#include <utility>  // move
#include <variant>  // connect results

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

void run_heartbeat(const std::shared_ptr<NetworkManager>& network, std::chrono::milliseconds interval) {
    for (;;) {
        network->send(packet::Ping{utc_millis()});
        std::this_thread::sleep_for(interval);
    }
}

void start_heartbeat(std::shared_ptr<NetworkManager> network, std::chrono::milliseconds interval) {
    try {
        std::thread{[network = std::move(network), interval] { run_heartbeat(network, interval); }}.detach();
    } catch (const std::system_error& e) {
        // A connection without heartbeat still works; the server may drop it later.
        log::error(kTarget, "Unable to start the heartbeat: {}", e.what());
    }
}

// Stores the new connection in the cell and writes the two introduction packets while
// the cell stays locked, so no other sender's frame can come first.
void introduce(NetworkManager& network, const App& app, int fd, const StartupIdentity& identity) {
    const std::uint32_t crc = read_assets_crc(app.files.assets);
    log::debug(kTarget, "Assets crc {}", crc);
    auto cell = network.socket->lock();
    if (*cell != kNoSocket)
        net::close_socket(*cell);
    *cell = fd;
    NetworkManager::send_locked(*cell,
                                packet::InitRequest{InitRequestMessage{std::string{kClientVersion}, crc}});
    if (*cell != kNoSocket)
        NetworkManager::send_locked(
            *cell, packet::HandshakeRequest{HandshakeMessage{identity.pid, identity.key, {}}});
}

// One connected session: introduction, heartbeat, the read loop, and the clean-up.
void serve_connection(const std::shared_ptr<NetworkManager>& network, App& app, const SocketAddress& address,
                      int fd, const StartupIdentity& identity, const ConnectorTiming& timing) {
    log::info(kTarget, "Connected: {}", address.text());
    network->connected.store(true, std::memory_order_relaxed);
    app.alter_state([](GlobalState& s) { s.loaded_stages.insert(kStageConnected); });

    if (!net::set_send_timeout(fd, network->send_timeout))
        log::warn(kTarget, "Unable to set the send time-out: {}", net::errno_text(errno));
    const int for_sending = net::duplicate_socket(fd);
    if (for_sending < 0) {
        log::error(kTarget, "Unable to duplicate the connection: {}", net::errno_text(errno));
    } else {
        introduce(*network, app, for_sending, identity);
        start_heartbeat(network, timing.heartbeat);
        net::run_read_loop(fd, [&network](const Packet& packet) { network->on_server_message(packet); });
    }

    log::warn(kTarget, "Force disconnected");
    network->connected.store(false, std::memory_order_relaxed);
    {
        auto cell = network->socket->lock();
        net::close_socket(*cell);
        *cell = kNoSocket;
    }
    net::close_socket(fd);
    // What the server sends at every login must arrive again before the menus return.
    app.alter_state([](GlobalState& s) {
        for (std::uint8_t stage : {kStageConnected, kStageInitResponse, kStageServerSettings})
            s.loaded_stages.erase(stage);
    });
}

}  // namespace

std::int64_t utc_millis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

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
                   StartupIdentity identity, ConnectorTiming timing) {
    for (;;) {
        network->attempts.fetch_add(1, std::memory_order_relaxed);
        net::ConnectResult result = net::connect_with_timeout(address, timing.connect_budget);
        if (const auto* error = std::get_if<std::string>(&result)) {
            app->alter_state([](GlobalState& s) { s.error = "Unable to connect"; });
            log::error(kTarget, "Unable to connect to {}: {}", address.text(), *error);
            network->connected.store(false, std::memory_order_relaxed);
        } else {
            serve_connection(network, *app, address, std::get<int>(result), identity, timing);
        }

        if (network->attempts.load(std::memory_order_relaxed) >= kMaxConnectAttempts)
            network->reconnect.store(false, std::memory_order_relaxed);
        if (!network->reconnect.load(std::memory_order_relaxed)) {
            log::warn(kTarget, "Will not try to reconnect any more");
            return;
        }
        std::this_thread::sleep_for(timing.retry_delay);
        log::warn(kTarget, "Reconnecting");
    }
}

void NetworkManager::listen(const SocketAddress& address) {
    log::info(kTarget, "Connecting {}", address.text());
    auto self = services->get<NetworkManager>();
    auto app = services->get<App>();
    StartupIdentity identity = startup_identity(*services, app->get_local_config());
    try {
        std::thread{[self = std::move(self), app = std::move(app), address, identity = std::move(identity)] {
            run_connector(self, app, address, identity);
        }}.detach();
    } catch (const std::system_error& e) {
        fatal(kTarget, "failed to spawn thread: {}", e.what());
    }
}

}  // namespace quillfen
