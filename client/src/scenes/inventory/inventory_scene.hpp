// inventory_scene: the inventory page: "Back", the craft section (the item panel and the
// craft grid), the deck counter, the clear-deck and sort buttons, the deck grid with its
// upgrade corners, and the card panel left of it. Cards move between the collection and
// the deck by drag and drop or key C, each move applied to the local inventory at once and
// announced to the server; the upgrade, clear-deck and craft windows are modal.
// Main thread only, all in render. The upgrade window's card, amount and chance live in
// the InventoryInbox (core/scene_inboxes), which the connection also writes.
// Lock order on the main thread: App's inventory, then the inbox's upgrade_card, dragged_deck_card,
// craft_list, craft_card (each alone otherwise); dragged_deck_card before App's inventory
// (the drop on the collection); upgrade_card for the whole upgrade window.
// Depends on: core/scene, core/app, services/service_container, toolkit (cards, GUI),
//             scenes/panels (item and card panels), scenes/inventory (layout, sort,
//             craft section, upgrade window).
#pragma once

#include <atomic>       // the clear-deck window flag
#include <cstdint>      // the upgrade amount
#include <memory>       // shared handles
#include <optional>     // held cards
#include <string_view>  // the service path
#include <vector>       // the craft grid

#include "cards/render_card.hpp"
#include "model/card.hpp"
#include "toolkit/rect.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen::inventory {

inline constexpr const char* kInventoryPageId = "inventory_main";
inline constexpr const char* kConfirmClearDeckId = "confirm_clear_deck";

}  // namespace quillfen::inventory

namespace quillfen {

class App;
struct PlayerLocalInventory;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class InventoryScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::inventory::InventoryScene";

    // The scene in its initial state; looks nothing up.
    explicit InventoryScene(std::shared_ptr<ServiceContainer> services);

    // Nothing: the page lives in render.
    void update(float dt) override;
    // Draws the page and its windows and acts on this frame's input.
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

  private:
    // The counter and the deck buttons below acc; a sort is applied at once.
    void render_deck_header(App& app, float acc);
    // Lays out, hovers and draws the deck below top; a deck card noted by key C, if any.
    std::optional<RenderCard> render_deck_grid(PlayerLocalInventory& inv, float top);
    // The deck card dragged out and dropped on the collection (below top) moves there.
    void drop_deck_card(App& app, float top);
    // The collection card dragged by the card panel: drawn while held, moved into the deck
    // when dropped inside the deck area.
    void drop_collection_card(App& app);
    // The upgrade window while upgrade_card is set.
    void render_upgrade_window(App& app);
    // The clear-deck confirmation while its flag is set.
    void render_clear_deck_confirmation(App& app);
};

}  // namespace quillfen
