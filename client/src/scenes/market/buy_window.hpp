// buy_window: the modal question "market_confirm" before a lot is bought: the good and
// its count, an OK button showing the price and a cancel button.
// Depends on: model/market_lot, toolkit/rl_backend (windows), scenes/market/market_widgets.
#pragma once

#include <string_view>  // the window id

#include "model/market_lot.hpp"

namespace quillfen {

struct RlBackend;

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
// Draws the window for the lot; Buy or Closed also remove it (the caller then sends or not).
BuyAnswer render_buy_window(RlBackend& backend, const MarketLot& lot);

}  // namespace quillfen
