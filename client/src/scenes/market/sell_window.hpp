// sell_window: the modal window "market_confirm_sell" that prices a prepared sale,
// chooses its duration and sends it as MarketSell once both are valid.
// Depends on: messages/market_messages (the sale), core/outbox (the send),
//             toolkit/rl_backend (windows, the price input), scenes/market/sell_rules.
#pragma once

#include <string_view>  // ids

#include "messages/market_messages.hpp"

namespace quillfen {

class Outbox;
struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr std::string_view kSellWindow = "market_confirm_sell";
inline constexpr std::string_view kSellPriceInput = "sell_price";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Creates the window unless it is open, with an empty price input.
void open_sell_window(RlBackend& backend);
// Draws the window editing sale; sends it when ready (with "gui_buy"). True when the
// window closed this frame (sent, or closed by the player): the caller drops the sale.
bool render_sell_window(RlBackend& backend, SellRequestMessage& sale, Outbox& outbox);

}  // namespace quillfen
