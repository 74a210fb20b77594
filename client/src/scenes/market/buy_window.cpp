/*
 * Asks the player to confirm the purchase of one lot, in a modal window the backend knows by its
 * id. Opening only creates the window; text and buttons are built from the lot on each render
 * call, so the question follows the lot passed in. A Buy answer leaves the window standing for the
 * caller to close, while cancel removes it here and reports Closed.
 */
#include "scenes/market/buy_window.hpp"

#include <string>  // labels
#include <vector>  // the button row

#include <raylib.h>  // the backdrop

#include "scenes/market/market_text.hpp"
#include "scenes/market/market_widgets.hpp"
#include "toolkit/animation.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"
#include "toolkit/window.hpp"

namespace quillfen::market {

void open_buy_window(RlBackend& backend) {
    const std::string id(kBuyWindow);
    if (backend.gui_has_window(id))
        return;
    // Half the window's size is taken off the screen's middle: 1920 x 1080 gives x 660 and y 415.
    const Point screen = backend.screen_size;
    backend.gui_create_window(id, Animation::default_bubble(),
                              Rect{screen.x / 2.0f - 300.0f, screen.y / 2.0f - 125.0f, 600.0f, 250.0f}, true,
                              false, false, std::nullopt, kWindowModal);
}

BuyAnswer render_buy_window(RlBackend& backend, const MarketLot& lot) {
    const std::string id(kBuyWindow);
    // The dimming goes first, so that it covers the scene but not the window drawn after it.
    DrawRectangleRec(Rectangle{0.0f, 0.0f, backend.screen_size.x, backend.screen_size.y},
                     Color{0, 0, 0, 215});
    BuyAnswer answer = BuyAnswer::None;
    const WindowDraw drawn = backend.gui_render_window(id, [&](Rect r) {
        const std::string question = market_buy_question(backend.trans("buy_confirm"), lot);
        const Vector2 size = backend.get_text_size(question, "play-40");
        backend.render_text("play-40", question, palette::kInk, r.x + r.width / 2.0f - size.x / 2.0f,
                            r.y + 16.0f + r.height / 4.0f - size.y / 2.0f);
        const std::uint32_t layer = backend.gui_layer;
        const std::vector<GuiEntity> row{
            market_button(layer, std::to_string(lot.price) + " OK", kGreenButton,
                          GuiEntity::Texture{"coin", Point{32.0f, 32.0f}, {}}),
            GuiEntity{GuiEntity::Spacer{32.0f}},
            market_button(layer, backend.trans("cancel"), kRedButton),
        };
        const std::vector<GuiDraw> draws =
            render_centred_row(backend, row, r.x + r.width / 2.0f, r.y + 150.0f, 64.0f);
        // The results follow the order of row, where index 1 is the spacer; cancel is therefore
        // index 2.
        if (draws[0].result.clicked()) {
            answer = BuyAnswer::Buy;
        } else if (draws[2].result.clicked()) {
            answer = BuyAnswer::Closed;
            backend.gui_close_window(id);
        }
    });
    if (drawn.closed)
        answer = BuyAnswer::Closed;
    return answer;
}

void close_buy_window(RlBackend& backend) {
    backend.gui_close_window(std::string(kBuyWindow));
}

}  // namespace quillfen::market
