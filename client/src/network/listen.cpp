// NetworkManager::listen: the start-up step that hands the connection to its own thread.
#include "core/app.hpp"
#include "core/server_address.hpp"
#include "lib/log.hpp"
#include "network/network_manager.hpp"

namespace quillfen {

void NetworkManager::listen() {
    const auto app = services->get<App>();
    const SocketAddress address = with_port(app->get_state().server_ip, kServerPort);
    log::info("client::network", "Connecting {}", address.text());
    // The connector thread (connect, retry, read, dispatch) starts here; until it exists the
    // client stays in MainLoading with the loading indicator.
}

}  // namespace quillfen
