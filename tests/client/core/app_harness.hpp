// app_harness: a registry with the connection service, the seven scenes and an App built
// (not started), the connection being one end of a socket pair attached to the connection
// service, whose other end the test reads; and helpers that give the App a catalogue, a profile and an
// inventory.
#pragma once

#include <cstdint>  // counts
#include <memory>   // services
#include <string>   // card keys
#include <utility>  // moves
#include <vector>   // packets

#include "core/app/app.hpp"
#include "match/pvp_scene.hpp"
#include "network/network_manager.hpp"
#include "network/socket_pair.hpp"
#include "scenes/auth/auth_scene.hpp"
#include "scenes/inventory/inventory_scene.hpp"
#include "scenes/main_menu/main_menu_scene.hpp"
#include "scenes/market/market_scene.hpp"
#include "scenes/options/options_scene.hpp"
#include "scenes/wiki/wiki_scene.hpp"
#include "startup/startup.hpp"

namespace quillfen::testing {

// Registers the connection service and the seven scenes in start-up's order.
inline void register_services(const std::shared_ptr<ServiceContainer>& services) {
    register_connection_and_scenes(services);
}

// A catalogue card.
inline Card catalogue_card(std::string key, std::int16_t tier = 1, std::optional<std::string> name = {}) {
    Card card;
    card.id = std::move(key);
    card.tier = Tier{tier};
    card.name = std::move(name);
    card.attack = 3;
    return card;
}

struct AppHarness {
    AppHarness() {
        services = ServiceContainer::create({"prog"});
        register_services(services);
        app = std::make_shared<App>(services, client_scenes(*services));
        services->register_service(app);
        network = services->get<NetworkManager>();
        pair.attach(*network);
        app->catalogue.insert("knight", catalogue_card("knight"));
        PlayerProfile profile;
        profile.public_.name = "Tester";
        app->profile.assign(std::make_shared<const PlayerProfile>(profile));
    }

    // Gives the App an inventory whose deck holds `deck` knights.
    void give_deck(std::uint64_t deck) {
        PlayerInventory inv;
        inv.id = "inv";
        if (deck > 0)
            inv.deck.map[{"knight", Rarity::Normal}] = deck;
        app->set_inventory(std::move(inv));
    }

    // The packets sent since the last call.
    std::vector<Packet> sent() { return pair.received(); }

    // The connection is gone: every send from now on is refused.
    void go_offline() { network->detach(); }

    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<App> app;
    std::shared_ptr<NetworkManager> network;
    SocketPair pair;
};

}  // namespace quillfen::testing
