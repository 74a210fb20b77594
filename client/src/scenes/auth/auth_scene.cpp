/*
 * Draws a login form and sends what was entered, split over two steps. render() creates the window
 * when it is missing, draws the inputs and button, and stores a complete login in login_ when the
 * button is clicked. A later update() takes that value, sends it and closes the window, so the
 * next render() opens a fresh one. Leaving the scene discards a login not yet sent.
 */
#include "scenes/auth/auth_scene.hpp"

#include <array>     // the inputs' results
#include <optional>  // texts
#include <string>    // texts
#include <utility>   // move

#include <raylib.h>  // the veil

#include "core/app/app.hpp"
#include "core/outbox.hpp"
#include "messages/packet.hpp"
#include "scenes/auth/login_layout.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

using namespace login;

namespace {

constexpr const char* kErrorFont = "play-20";

// The standard big button in the login's greens.
GuiEntity login_button(std::uint32_t layer) {
    GuiEntity button = RlBackend::gui_big_button(layer, "Login");
    // std::get throws if the entity holds another kind of value, so this relies on
    // gui_big_button() returning a Button.
    auto& parts = std::get<GuiEntity::Button>(button.value);
    parts.background = palette::kPositive;
    parts.hover_background = palette::kPositiveHover;
    parts.border_color = palette::kPositiveBorder;
    return button;
}

// The input's text when it reports it unchanged this frame (never empty), else nothing.
std::optional<std::string> settled_text(const GuiResult& result) {
    if (const auto* text = std::get_if<GuiResult::Text>(&result.value))
        return text->text;
    return std::nullopt;
}

}  // namespace

AuthScene::AuthScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void AuthScene::update(const SceneFrame& frame) {
    // The look and the removal are two steps: set_loaded takes the loader's lock itself.
    const bool shown = frame.app.loader.lock()->has_value();
    if (shown)
        frame.app.set_loaded();
    if (!login_)
        return;
    // The exchange empties login_ as it is read, so one click gives one request even though
    // update() runs again.
    frame.outbox.send(packet::HandshakeRequest{*std::exchange(login_, std::nullopt)});
    frame.backend.gui_close_window(kAuthWindow);
}

void AuthScene::render(const SceneFrame& frame) {
    RlBackend& backend = frame.backend;
    const Point screen = backend.screen_size;
    // Drawn before the window so that it darkens what is behind it and not the form.
    DrawRectangleRec(Rectangle{0.0f, 0.0f, screen.x, screen.y}, palette::kVeil);
    if (!backend.gui_has_window(kAuthWindow)) {
        backend.gui_create_window(kAuthWindow, Animation::default_bubble(), login_window_rect(screen), false,
                                  false, false, std::string{kAuthWindowTitle}, 0);
    }
    backend.gui_render_window(kAuthWindow, [&](Rect window) {
        const LoginLayout layout = login_layout(window);
        // Has room for three results, so the layout must not list more than three inputs.
        std::array<GuiResult, 3> typed;
        for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
            const LoginInput& input = layout.inputs[i];
            typed[i] = backend.gui_render_text_input(input.id, input.rect, std::string{input.placeholder},
                                                     input.masked);
        }

        const GuiEntity button = login_button(backend.gui_layer);
        // This call is made for the button's advance, which the second call needs for centring.
        // With a centre at 400 and a width of 120, the button is placed at x = 340.
        const float width =
            backend.gui_render_entity(button, false, true, 0.0f, 0.0f, kAuthButtonRow).advance;
        const bool pressed = backend
                                 .gui_render_entity(button, false, false, layout.centre_x - width / 2.0f,
                                                    layout.button_y, kAuthButtonRow)
                                 .result.clicked();

        if (const std::optional<std::string>& error = frame.state.handshake_error) {
            // The text is centred on error_at in both directions, so half its measured size is
            // taken off each coordinate.
            const Vector2 size = backend.get_text_size(*error, kErrorFont);
            backend.render_text(kErrorFont, *error, palette::kDanger, layout.error_at.x - size.x / 2.0f,
                                layout.error_at.y - size.y / 2.0f);
        }

        // The indexes follow the order of layout.inputs: pid, key, name. Reordering the inputs
        // there would put the values into the wrong fields here.
        const auto pid = settled_text(typed[0]);
        const auto key = settled_text(typed[1]);
        const auto name = settled_text(typed[2]);
        // All three texts must be settled in the very frame of the click. A click with one missing
        // is not remembered, so the button has to be pressed again.
        if (pressed && pid && key && name)
            login_ = HandshakeMessage{Id{*pid}, LoginKey{*key}, *name};
    });
}

void AuthScene::on_leave() {
    // Without this, a login noted just before leaving would be sent by the first update() after
    // the scene is entered again.
    login_.reset();
}

bool AuthScene::is_applied(const AppState& state) const {
    return is_state<app_state::AuthRequired>(state);
}

}  // namespace quillfen
