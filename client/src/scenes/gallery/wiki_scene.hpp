// wiki_scene: the card gallery: every listed catalogue card by tier, each with a
// preview rarity chosen with the chips.
// Depends on: core/scene, services/service_container, toolkit/render_card.
#pragma once

#include <cstdint>      // tiers
#include <map>          // the gallery by tier
#include <memory>       // shared handles
#include <string_view>  // the service path
#include <utility>      // entries
#include <vector>       // the cards of a tier

#include "model/rarity.hpp"
#include "toolkit/render_card.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class WikiScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::wiki::WikiScene";

    // The scene in its initial state; looks nothing up.
    explicit WikiScene(std::shared_ptr<ServiceContainer> services);

    // Advances the scene by dt seconds.
    void update(float dt) override;
    // Draws the scene.
    void render() override;
    // True for Wiki.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
    // Tier -> (card, preview rarity) entries; empty until first shown.
    Guarded<std::map<std::int16_t, std::vector<std::pair<RenderCard, Rarity>>>> cards;
};

}  // namespace quillfen
