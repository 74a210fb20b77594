// market_scene: the market: a page of lots with sort and search, buying, and selling
// cards and items from the inventory panels. The page's lots and the last failure arrive
// in the MarketInbox (core/scene_inboxes).
// Depends on: core/scene, services/service_container, model/market_lot, model/market_error,
// messages/market_messages, toolkit/render_card,
//             toolkit/render_craft_item.
#pragma once

#include <memory>       // shared handles
#include <optional>     // pending lots and previews
#include <string_view>  // the service path
#include <vector>       // the lots

#include "messages/market_messages.hpp"
#include "model/market_error.hpp"
#include "model/market_lot.hpp"
#include "toolkit/render_card.hpp"
#include "toolkit/render_craft_item.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class MarketScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::market::MarketScene";

    // The scene in its initial state; looks nothing up.
    explicit MarketScene(std::shared_ptr<ServiceContainer> services);

    // Advances the scene by dt seconds.
    void update(float dt) override;
    // Draws the scene.
    void render() override;
    // True for Market.
    bool is_applied(const AppState& state) const override;

    std::shared_ptr<ServiceContainer> services;
    // The lot whose buy confirmation is open.
    Guarded<std::optional<MarketLot>> pending_buy;
    // The card shown while a card lot's good is held down.
    Guarded<std::optional<RenderCard>> preview_card;
    // The item shown while an item lot's good is held down.
    Guarded<std::optional<RenderCraftItem>> preview_item;
    // The sale being prepared in the sell window.
    Guarded<std::optional<SellRequestMessage>> pending_sale;
    // The listing asked for: page 0, NoSort, Desc, no search at first.
    Guarded<MarketFilter> filter;
};

}  // namespace quillfen
