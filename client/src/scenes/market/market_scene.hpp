// market_scene: the market: a page of lots with column sorting, a text search and page
// buttons, buying a lot through a confirmation, selling a prepared sale through the sell
// window, and the server's market failures. The page's lots and the last failure arrive
// in the MarketInbox (core/scene_inboxes); requests leave through the frame's Outbox.
// Main thread only: the drawing notes what the player asked for (MarketRequests) and the
// next update sends it and applies what a sent request changes. The filter (page, sort,
// direction) is kept between visits and changes only with a listing request sent.
// A pending buy or sale exists exactly while its window is open: a window closed from
// outside (App closes a scene's windows when another scene takes over) drops it.
// What a page shows is made once when it arrives (market_rows); a frame draws only the
// rows in view. A request that cannot be sent shows the market's general error and
// changes nothing: the filter keeps what it was, an open buy or sale window stays.
// Lock order within one render: the inbox's goods, then filter / pending_buy / a preview
// (each alone inside goods); after goods: preview_card, pending_buy, pending_sale, the
// inbox's error. Update holds pending_buy or pending_sale (then filter) while it sends.
#pragma once

#include <memory>       // shared handles
#include <optional>     // pending lots and previews
#include <string>       // a search typed
#include <string_view>  // the service path
#include <vector>       // the lots

#include "cards/render_card.hpp"
#include "cards/render_craft_item.hpp"
#include "messages/market_messages.hpp"
#include "messages/packet.hpp"
#include "model/card.hpp"
#include "model/market_lot.hpp"
#include "scenes/market/market_layout.hpp"
#include "scenes/market/market_rows.hpp"

#include "core/scene.hpp"
#include "lib/guarded.hpp"
#include "services/service_container.hpp"

namespace quillfen {

class App;
class Outbox;
struct MarketInbox;
struct RlBackend;

namespace market {

// What the last drawing of the market asks its next update to do.
struct MarketRequests {
    bool back = false;
    // A sort or page change: the listing to ask for; the filter takes it once sent.
    std::optional<MarketFilter> listing;
    // A non-empty search typed.
    std::optional<std::string> search;
    // "OK" in the buy question, "sell" in the sell window.
    bool buy = false;
    bool sell = false;
    // Key C in the card panel: a card of this kind goes into the deck.
    std::optional<Card> to_deck;
};

}  // namespace market

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

class MarketScene final : public Scene {
  public:
    static constexpr std::string_view kServicePath = "client::scene::market::MarketScene";

    // The scene in its initial state, holding the registry's market inbox.
    explicit MarketScene(std::shared_ptr<ServiceContainer> services);

    // Sends what the last drawing asked for, in this order: back (the buy question is
    // dropped), the search, the listing, key C's move, the buy, the sale.
    void update(const SceneFrame& frame) override;
    // Draws the market and its windows and notes this frame's clicks and typing.
    void render(const SceneFrame& frame) override;
    // True for Market.
    bool is_applied(const AppState& state) const override;
    // What the last drawing noted and no update took is void once the scene is left.
    void on_leave() override;

    // The market box for the toolkit's screen size.
    static Rect get_market_bounds();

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

  private:
    std::shared_ptr<MarketInbox> inbox_;
    // What the page shown shows (main thread only).
    market::MarketPage page_;
    // Written by render, taken by the next update (main thread only).
    market::MarketRequests requests_;

    // Sends the request; when it cannot go out, the market's general error shows. True when sent.
    bool send_or_show_error(Outbox& outbox, const Packet& packet);
    // The column titles; true when a click changed the sort of the wanted listing.
    bool render_titles(RlBackend& backend, const market::MarketLayout& layout, MarketFilter& wanted);
    // The search input: notes a non-empty change; true for a change to empty.
    bool render_search(RlBackend& backend, const market::MarketLayout& layout);
    // The lot count and the page buttons; true when the wanted listing's page changed.
    bool render_page_bar(RlBackend& backend, const market::MarketLayout& layout, std::size_t lot_count,
                         MarketFilter& wanted);
    // The list and the rows in view: highlight, "$" (opens the buy question), the good's preview.
    void render_lots(RlBackend& backend, App& app, const market::MarketLayout& layout, Point mouse,
                     const std::vector<MarketLot>& lots);
    // The previews end with the button's release; a held item shows as the tooltip.
    void release_previews(RlBackend& backend, Point mouse);
    // A held card preview, at full size under the mouse, above the panels.
    void render_preview_card(RlBackend& backend, Point mouse);
    // A card or item stack dropped on the box prepares a sale; a held one lights the box.
    void render_drops(RlBackend& backend, App& app, const market::MarketLayout& layout, Point mouse);
    // The buy question while a lot is pending; OK is noted for MarketBuy.
    void render_buy(RlBackend& backend);
    // The sell window while a sale is pending.
    void render_sell(RlBackend& backend);
    // The error window while a failure is kept.
    void render_error(RlBackend& backend);
};

}  // namespace quillfen
