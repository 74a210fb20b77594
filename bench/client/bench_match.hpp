// bench_match: the client the match benchmarks measure: the whole client registered as
// start-up registers it, its window open with the backend installed, stand-in textures for
// everything the match draws, no frame cap, and the state of a connected, loaded client in
// a match.
#pragma once

#include <memory>       // the registry and App
#include <string>       // the program's name
#include <string_view>  // the program's name

#include <raylib.h>  // colours of the stand-in textures

#include "bench_blocks.hpp"                // plain_texture
#include "core/app/app.hpp"                // the state set
#include "network/network_manager.hpp"     // marked connected
#include "services/service_container.hpp"  // the registry
#include "startup/startup.hpp"             // registering and opening the client
#include "toolkit/rl_backend.hpp"          // the stand-in textures

namespace quillfen::bench {

struct BenchClient {
    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<App> app;
};

// A client in the match, ready for its frames.
inline BenchClient open_match_client(std::string_view program) {
    BenchClient client;
    client.services = ServiceContainer::create({std::string(program), "server_addr=127.0.0.1"});
    client.app = register_client_services(client.services);
    open_client_window(LocalConfig{});
    install_client_backend(LocalConfig{});
    RlBackend& rl = quillfen::rl();
    rl.static_textures["bench_art"] = plain_texture(256, 256, SKYBLUE);
    for (const char* name : {"border", "coin", "medal", "chain_link", "fireball"})
        rl.static_textures[name] = plain_texture(64, 64, GOLD);
    rl.static_textures["bg_wood_dark"] = plain_texture(128, 128, BROWN);
    rl.static_textures["card_back"] = plain_texture(256, 392, MAROON);
    SetTargetFPS(0);

    client.services->get<NetworkManager>()->connected = true;
    client.app->alter_state([](GlobalState& s) {
        s.loaded_stages = {kStageConnected, kStageInitResponse, kStageAssetsLoaded, kStageServerSettings};
        s.player_id = "me";
        s.app_state = app_state::Pvp{};
    });
    return client;
}

}  // namespace quillfen::bench
