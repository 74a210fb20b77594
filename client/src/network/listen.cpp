// NetworkManager::listen: the start-up step that hands the connection to its own thread.
#include "core/app/app.hpp"
#include "core/files/server_address.hpp"
#include "network/network_manager.hpp"

namespace quillfen {

void NetworkManager::listen() {
    const auto app = services->get<App>();
    listen(with_port(app->get_state().server_ip, kServerPort));
}

}  // namespace quillfen
