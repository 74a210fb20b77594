// wiki_scene: the card gallery: every listed catalogue card by tier on one long scrolling
// page, each shown at the rarity its chips chose, with a recipe square for craftable cards
// (hovering it shows the card's tooltip). Only the cards in the view are advanced,
// composed and drawn, however long the page. The back button and Escape return to the main
// menu. The gallery is built once, on the first frame the catalogue is known; it sends
// nothing. Main thread only: App drives update and render.
// Depends on: core/scene, services/service_container, lib/guarded,
//             scenes/gallery/gallery_catalogue (the entries), gallery_layout (the page).
#pragma once

#include <memory>       // shared handles
#include <string_view>  // the service path

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "scenes/gallery/gallery_catalogue.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The scroll panel the page lives in.
inline constexpr const char* kGalleryPanel = "show_room_main";

class WikiScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::wiki::WikiScene";

    // The scene with an empty gallery; looks nothing up.
    explicit WikiScene(std::shared_ptr<ServiceContainer> services);

    // Builds the gallery once the catalogue is known, and returns to the menu on Escape.
    void update(float dt) override;
    // Draws the page and acts on the back button, the chips and the recipe squares.
    void render() override;
    // True for Wiki.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
    // Tier -> (card, preview rarity) entries; empty until first built.
    Guarded<Gallery> cards;
};

}  // namespace quillfen
