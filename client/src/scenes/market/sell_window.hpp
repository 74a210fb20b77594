// sell_window: the modal window "market_confirm_sell" that prices a prepared sale and
// chooses its duration. The sale is asked for by a click on a duration while the price is
// valid, or by Enter in the price input while a duration is chosen and the price is valid;
// typing alone never asks for it. The caller sends it and closes the window.
// input), scenes/market/sell_rules, scenes/market/market_widgets.
#pragma once

#include <string_view>  // ids

#include "messages/market_messages.hpp"

namespace quillfen {

struct RlBackend;

}  // namespace quillfen

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr std::string_view kSellWindow = "market_confirm_sell";
inline constexpr std::string_view kSellPriceInput = "sell_price";

// What the player did in the window this frame.
enum class SellAnswer { None, Sell, Closed };

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Creates the window unless it is open, with an empty price input.
void open_sell_window(RlBackend& backend);
// Draws the window editing sale. Sell: the player asked for the sale and it is ready (the
// window stays until the caller closes it); Closed: the player closed it.
SellAnswer render_sell_window(RlBackend& backend, SellRequestMessage& sale);
// Removes the window (after the sale went out).
void close_sell_window(RlBackend& backend);

}  // namespace quillfen::market
