// inventory_scene: the inventory page: "Back", the craft section (the item panel and the
// craft grid), the deck counter, the clear-deck and sort buttons, the deck grid with its
// upgrade corners, and the card panel left of it. Cards move between the collection and
// the deck by drag and drop or key C, each move applied to the local inventory at once and
// announced to the server; the upgrade, clear-deck and craft windows are modal.
// Main thread only. The drawing notes what the player did (InventoryRequests); the next
// update applies it: the moves, sorts and windows' answers, each request sent first and
// the local view changed only once it went out. The upgrade window's card, amount and
// chance live in the InventoryInbox (core/scene_inboxes), which the connection also writes.
// Locks on the main thread: the drawing holds App's inventory while it takes
// dragged_deck_card, craft_list and craft_card, and upgrade_card for the whole upgrade
// window; it never holds inventory and upgrade_card together (a press on an upgrade
// corner is copied out and the update sets upgrade_card with no other lock held). The
// update holds no two of App's locks at once.
#pragma once

#include <atomic>       // the clear-deck window flag
#include <cstdint>      // the upgrade amount
#include <memory>       // shared handles
#include <optional>     // held cards
#include <string_view>  // the service path
#include <vector>       // the craft grid

#include "cards/render_card.hpp"
#include "model/card.hpp"
#include "scenes/inventory/deck_sort.hpp"
#include "scenes/inventory/upgrade_window.hpp"
#include "toolkit/rect.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen {

class App;
struct InventoryInbox;
struct PlayerLocalInventory;

}  // namespace quillfen

namespace quillfen::inventory {

inline constexpr const char* kInventoryPageId = "inventory_main";
inline constexpr const char* kConfirmClearDeckId = "confirm_clear_deck";

// What the last drawing of the inventory asks its next update to do.
struct InventoryRequests {
    bool back = false;
    // "clear_deck" clicked: the confirmation opens.
    bool clear_deck = false;
    std::optional<DeckSortKey> sort;
    // A press in a deck card's upgrade corner: a copy of the card.
    std::optional<RenderCard> upgrade;
    // Deck cards for the collection: key C on one, or the dragged one released on the panel.
    std::optional<RenderCard> to_collection;
    std::optional<RenderCard> dropped_on_collection;
    // The collection card dropped inside the deck area.
    std::optional<RenderCard> dropped_on_deck;
    // Key C on a card panel row: a card of that kind goes into the deck.
    std::optional<Card> panel_to_deck;
    // The clear-deck confirmation's "OK", "NO", or its close button or Escape.
    bool clear_ok = false;
    bool clear_no = false;
    bool clear_closed = false;
    // "craft" in the craft window.
    std::optional<Card> craft;
    // The upgrade window's amount buttons and "try".
    std::optional<UpgradeAsk> upgrade_ask;
};

}  // namespace quillfen::inventory

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class InventoryScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::inventory::InventoryScene";

    // The scene in its initial state, holding the registry's inventory inbox.
    explicit InventoryScene(std::shared_ptr<ServiceContainer> services);

    // Applies what the last drawing noted: the sort, the windows opened, the card moves
    // (sent first), the confirmation's, craft window's and upgrade window's answers, then "Back".
    void update(const SceneFrame& frame) override;
    // Draws the page and its windows and notes this frame's clicks, keys and drops.
    void render(const SceneFrame& frame) override;
    // True for Inventory.
    bool is_applied(const AppState& state) const override;
    // The windows App closed take what they showed with them: the upgrade card (with its
    // amount and chance), the craft card and the clear-deck question; a drag ends.
    void on_leave() override;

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
    std::shared_ptr<InventoryInbox> inbox_;
    // Written by render, taken by the next update (main thread only).
    inventory::InventoryRequests requests_;

    // The counter and the deck buttons below acc; notes the clear and sort clicks.
    void render_deck_header(App& app, float acc);
    // Lays out, hovers and draws the deck below top; notes an upgrade press and key C.
    void render_deck_grid(PlayerLocalInventory& inv, float top);
    // The deck card dragged out: the drop zone on the collection (below top); a release
    // ends the drag, noting a drop inside the zone.
    void drop_deck_card(float top);
    // The collection card dragged by the card panel: drawn while held, noted when dropped
    // inside the deck area.
    void drop_collection_card(App& app);
    // The upgrade window while upgrade_card is set.
    void render_upgrade_window(float dt);
    // The clear-deck confirmation while its flag is set.
    void render_clear_deck_confirmation();

    // The update's steps.
    void move_into_deck(App& app, Outbox& outbox, const RenderCard& card);
    void answer_clear_deck(const SceneFrame& frame, const inventory::InventoryRequests& asked);
};

}  // namespace quillfen
