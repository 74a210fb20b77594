// client_services: the client's service registry as start-up builds it (the connection,
// the seven scenes, App), without a window, with the connection's files in a scratch
// directory; and a wait for a condition that other threads bring about.
#pragma once

#include <chrono>      // waiting
#include <functional>  // conditions
#include <memory>      // services
#include <string>      // arguments
#include <thread>      // sleeping
#include <vector>      // arguments

#include "core/app/app.hpp"
#include "core/scratch_dir.hpp"
#include "match/pvp_scene.hpp"
#include "network/network_manager.hpp"
#include "scenes/auth/auth_scene.hpp"
#include "scenes/inventory/inventory_scene.hpp"
#include "scenes/main_menu/main_menu_scene.hpp"
#include "scenes/market/market_scene.hpp"
#include "scenes/options/options_scene.hpp"
#include "scenes/wiki/wiki_scene.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"

namespace quillfen::testing {

struct ClientServices {
    explicit ClientServices(std::vector<std::string> args = {"quillfen"})
        : services(ServiceContainer::create(std::move(args))) {
        register_connection_and_scenes(services);
        network = services->get<NetworkManager>();
        app = std::make_shared<App>(services, client_scenes(*services));
        app->files.assets = AssetsCachePaths::in(dir.path());
        app->files.config = dir / "cfg";
        services->register_service(app);
    }

    ScratchDir dir;
    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<NetworkManager> network;
    std::shared_ptr<App> app;
};

// True once the condition holds, polling for at most the limit.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::milliseconds{5000}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    return condition();
}

}  // namespace quillfen::testing
