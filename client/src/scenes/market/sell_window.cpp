/*
 * Opens, draws and closes the modal window in which a prepared sale gets its price and duration.
 * The caller owns the sale; each drawing writes the player's input straight into it and then asks
 * sell_rules whether it goes out. The typed text lives in the backend's text_inputs, apart from
 * sale.price, and the two meet only when the input reports a change or Enter.
 */
#include "scenes/market/sell_window.hpp"

#include <string>  // ids, texts
#include <vector>  // rows

#include <raylib.h>  // the backdrop

#include "scenes/market/market_text.hpp"
#include "scenes/market/market_widgets.hpp"
#include "scenes/market/sell_rules.hpp"
#include "toolkit/animation.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/window.hpp"

namespace quillfen::market {

namespace {

GuiEntity ink_text(std::uint32_t layer, int size, std::string text) {
    return RlBackend::gui_text(layer, size, std::move(text), palette::kInk, 0.0f);
}

GuiEntity spacer() {
    return GuiEntity{GuiEntity::Spacer{12.0f}};
}

// The price, the coin, a bar and the price of one unit.
std::vector<GuiEntity> price_row(std::uint32_t layer, const SellRequestMessage& sale) {
    return {
        ink_text(layer, 50, std::to_string(sale.price)),
        spacer(),
        GuiEntity{GuiEntity::Texture{"coin", Point{64.0f, 64.0f}, {}}},
        spacer(),
        ink_text(layer, 50, "|"),
        spacer(),
        ink_text(layer, 50, market_per_unit_text(sale.price, sale.q) + " ea"),
    };
}

}  // namespace

void open_sell_window(RlBackend& backend) {
    const std::string id(kSellWindow);
    // A window already open keeps its place and the price typed so far.
    if (backend.gui_has_window(id))
        return;
    // Half the window's size is taken from the screen's centre: a 1280 by 720 screen puts the
    // corner at 340, 150.
    const Point screen = backend.screen_size;
    backend.gui_create_window(id, Animation::default_bubble(),
                              Rect{screen.x / 2.0f - 300.0f, screen.y / 2.0f - 210.0f, 600.0f, 420.0f}, true,
                              false, false, std::nullopt, kWindowModal);
    // The input's text is kept by id outside the window, so text from an earlier sale would
    // otherwise show beside a new sale whose price it never set.
    if (const auto input = backend.text_inputs.find(std::string(kSellPriceInput));
        input != backend.text_inputs.end())
        input->second.text.clear();
}

SellAnswer render_sell_window(RlBackend& backend, SellRequestMessage& sale) {
    const std::string id(kSellWindow);
    // Drawn before the window, so that it darkens only what is already on the screen.
    DrawRectangleRec(Rectangle{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y},
                     Color{0, 0, 0, 215});
    // Set inside the drawing callback, which captures it by reference, and read once the window
    // has been drawn.
    bool asked = false;
    const WindowDraw drawn = backend.gui_render_window(id, [&](Rect r) {
        const float cx = r.x + r.width / 2.0f;
        const std::uint32_t layer = backend.gui_layer;
        render_centred_row(backend, {ink_text(layer, 40, sell_heading(sale))}, cx, r.y + 64.0f, 40.0f);
        render_centred_row(backend, price_row(layer, sale), cx, r.y + 120.0f, 50.0f);
        // The price row is already drawn at this point, so a price changed here shows there on the
        // next drawing.
        const GuiResult typed = backend.gui_render_text_input(std::string(kSellPriceInput),
                                                              Rect{cx - 100.0f, r.y + 200.0f, 200.0f, 32.0f},
                                                              std::string("Price"));
        bool submitted = false;
        if (const auto* changed = std::get_if<GuiResult::TextChanged>(&typed.value)) {
            sale.price = parse_sale_price(changed->text);
        } else if (const auto* entered = std::get_if<GuiResult::TextSubmitted>(&typed.value)) {
            // The text as it stood when Enter was pressed (a key typed in the same frame included).
            sale.price = parse_sale_price(entered->text);
            submitted = true;
        }

        std::vector<GuiEntity> durations;
        for (const SellDuration& duration : kSellDurations) {
            if (!durations.empty())
                durations.push_back(spacer());
            durations.push_back(market_button(layer, std::string(duration.label), kGreenButton));
        }
        const std::vector<GuiDraw> draws = render_centred_row(backend, durations, cx, r.y + 300.0f, 48.0f);
        bool duration_clicked = false;
        for (std::size_t i = 0; i < kSellDurations.size(); ++i) {
            // Spacers sit between the buttons, so the row is button, spacer, button, spacer,
            // button, and the buttons' results are at 0, 2 and 4. A change to the separators must
            // change this index too.
            if (draws[2 * i].result.clicked()) {
                sale.interval_hours = kSellDurations[i].hours;
                duration_clicked = true;
            }
        }
        // A clicked duration stays in the sale even when the price isn't ready: clicking 12H at
        // price 0 sends nothing, but typing 500 and pressing Enter later asks for the sale with 12
        // hours.
        asked = sale_asked(sale, duration_clicked, submitted);
    });
    // Closing wins over a sale asked for in the same frame.
    if (drawn.closed)
        return SellAnswer::Closed;
    return asked ? SellAnswer::Sell : SellAnswer::None;
}

void close_sell_window(RlBackend& backend) {
    backend.gui_close_window(std::string(kSellWindow));
}

}  // namespace quillfen::market
