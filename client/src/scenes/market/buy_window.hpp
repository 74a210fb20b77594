// buy_window: the modal question "market_confirm" before a lot is bought: the good and
// its count, an OK button showing the price and a cancel button.
#pragma once

#include <string_view>  // the window id

#include "model/market_lot.hpp"

namespace quillfen {

struct RlBackend;

}  // namespace quillfen

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr std::string_view kBuyWindow = "market_confirm";

// What the player answered this frame.
enum class BuyAnswer { None, Buy, Closed };

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Creates the window unless it is open (modal, centred, 600 x 250).
void open_buy_window(RlBackend& backend);
// Draws the window for the lot. Buy: OK was clicked (the window stays until the caller,
// having sent the buy, closes it); Closed: cancel or the window's own close removed it.
BuyAnswer render_buy_window(RlBackend& backend, const MarketLot& lot);
// Removes the window (after the buy went out, or when the market is left).
void close_buy_window(RlBackend& backend);

}  // namespace quillfen::market
