// wiki_scene: the card gallery: every listed catalogue card by tier on one long scrolling
// page, each shown at the rarity its chips chose, with a recipe square for craftable cards
// (hovering it shows the card's tooltip). Only the cards in the view are advanced,
// composed and drawn, however long the page. The back button and Escape return to the main
// menu. The gallery is built once, on the first frame the catalogue is known; it sends
// nothing. Main thread only: App drives update and render; the drawing notes the chips
// and the back button pressed, the next update applies them.
#pragma once

#include <cstddef>      // entry indices
#include <cstdint>      // tiers
#include <memory>       // shared handles
#include <optional>     // a chip pressed
#include <string_view>  // the service path

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "scenes/wiki/gallery_catalogue.hpp"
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

    // Builds the gallery once the catalogue is known, shows the rarity of a chip pressed
    // in the last drawing, and returns to the menu on Escape or the back button.
    void update(const SceneFrame& frame) override;
    // Draws the page, shows a hovered recipe's tooltip and notes the chip or back pressed.
    void render(const SceneFrame& frame) override;
    // True for Wiki.
    bool is_applied(const AppState& state) const override;
    // What the last drawing noted and no update took is void once the scene is left.
    void on_leave() override;

    std::shared_ptr<ServiceContainer> services;
    // Tier -> (card, preview rarity) entries; empty until first built.
    Guarded<Gallery> cards;

  private:
    // A chip pressed: the entry's tier, its index and the chip's rarity.
    struct ChipPick {
        std::int16_t tier = 0;
        std::size_t entry = 0;
        Rarity rarity = Rarity::Normal;
    };
    // What the last drawing saw pressed (main thread only).
    std::optional<ChipPick> pick_;
    bool back_ = false;
};

}  // namespace quillfen
