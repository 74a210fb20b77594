// inventory_scene: the inventory: deck building by drag and drop, the card and item
// panels, card upgrades and crafting. The upgrade window's card, amount and chance live
// in the InventoryInbox (core/scene_inboxes), which the connection also writes.
// Depends on: core/scene, services/service_container, model/card, toolkit/render_card, toolkit/rect.
#pragma once

#include <atomic>       // the clear-deck window flag
#include <cstdint>      // the upgrade amount
#include <memory>       // shared handles
#include <optional>     // held cards
#include <string_view>  // the service path
#include <vector>       // the craft grid

#include "model/card.hpp"
#include "toolkit/rect.hpp"
#include "toolkit/render_card.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class InventoryScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::inventory::InventoryScene";

    // The scene in its initial state; looks nothing up.
    explicit InventoryScene(std::shared_ptr<ServiceContainer> services);

    // Advances the scene by dt seconds.
    void update(float dt) override;
    // Draws the scene.
    void render() override;
    // True for Inventory.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
    // The deck card being dragged out of the deck grid.
    Guarded<std::optional<RenderCard>> dragged_deck_card;
    // The card whose craft window is open.
    Guarded<std::optional<Card>> craft_card;
    // The cards of the craft grid, built once.
    Guarded<std::vector<RenderCard>> craft_list;
    // The deck grid's drop zone, rewritten every frame.
    Guarded<Rect> deck_area;
    // The clear-deck confirmation window is shown.
    std::atomic<bool> confirm_clear_deck_open{false};
};

}  // namespace quillfen
