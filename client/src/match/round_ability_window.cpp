/*
 * Measures both texts, opens the window on its animated path when it is not there yet, draws the
 * texts inside it and then hangs the chains from the rect it was drawn at. The chains come last
 * because their count and place depend on that moving rect.
 */
#include "match/round_ability_window.hpp"

#include <algorithm>  // max
#include <cmath>      // trunc, floor
#include <optional>   // no title

#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // the window, texts and links

namespace quillfen {

namespace {

constexpr float kLeft = 200.0f;
constexpr float kMargin = 64.0f;
constexpr float kTextTop = 16.0f;

void text_centred_top(RlBackend& backend, const char* font, const std::string& text, float cx, float top,
                      Vector2 size) {
    // Only the width of size matters here: around cx 500 a text 300 wide starts at x 350.
    backend.render_text(font, text, palette::kInk, cx - size.x / 2.0f, top);
}

}  // namespace

Rect round_ability_window_rect(Vector2 title, Vector2 description) {
    // Texts 70 and 40 high give 174, and y becomes -174, so the bottom edge starts at 0.
    const float height = title.y + description.y + kMargin;
    return Rect{kLeft, -height, std::max(title.x, description.x) + kMargin, height};
}

Animation round_ability_drop_in() {
    animation::Way fall;
    fall.steps.push_back(animation::WayStep{Way{kLeft, 250.0f, 0.0f, 1.0f}, 0.3f});
    fall.steps.push_back(animation::WayStep{Way{kLeft, 200.0f, 0.0f, 1.0f}, 0.1f});
    animation::Way sink;
    sink.steps.push_back(animation::WayStep{Way{kLeft, 300.0f, 0.0f, 1.0f}, 10.0f});
    return animation::Sequence{{Animation{std::move(fall)}, Animation{std::move(sink)}}};
}

int round_ability_chain_links(float y) {
    // The negated test also returns 0 for a NaN.
    if (!(y > 0.0f))
        return 0;
    const float m = std::trunc(y - kChainLink);
    if (m < 0.0f)
        return 1;
    // At y 200 the rest is 168, which holds 5 whole links, and 5 + 2 = 7 links cover 224 pixels.
    return static_cast<int>(std::floor(m / kChainLink)) + 2;
}

void render_round_ability_window(RlBackend& backend, const std::string& title,
                                 const std::string& description) {
    const Vector2 title_size = backend.get_text_size(title, kRoundAbilityTitleFont);
    const Vector2 text_size = backend.get_text_size(description, kRoundAbilityTextFont);
    // The rect and the path are passed only at creation, so later texts of another size do not
    // lead to a new rect here.
    if (!backend.gui_has_window(std::string{kRoundAbilityWindow}))
        backend.gui_create_window(std::string{kRoundAbilityWindow}, round_ability_drop_in(),
                                  round_ability_window_rect(title_size, text_size), false, false, false,
                                  std::nullopt, 0);
    const WindowDraw drawn = backend.gui_render_window(std::string{kRoundAbilityWindow}, [&](Rect r) {
        const float cx = r.x + r.width / 2.0f;
        text_centred_top(backend, kRoundAbilityTitleFont, title, cx, r.y + kTextTop, title_size);
        text_centred_top(backend, kRoundAbilityTextFont, description, cx, r.y + kTextTop + title_size.y,
                         text_size);
    });
    const Rect& r = drawn.rect;
    const int links = round_ability_chain_links(r.y);
    if (links == 0)
        return;
    const Texture2D link = backend.get_static_tex("chain_link");
    for (int i = 1; i <= links; ++i) {
        // Link 1 touches the window's top edge and later ones stack upwards; at y 200 the seventh
        // lies at -24, partly off the screen.
        const float y = r.y - kChainLink * static_cast<float>(i);
        backend.render_tex(link, Rect{r.x + kChainLink, y, kChainLink, kChainLink}, Point{}, false, 0.0f);
        backend.render_tex(link, Rect{r.x + r.width - 2.0f * kChainLink, y, kChainLink, kChainLink}, Point{},
                           false, 0.0f);
    }
}

}  // namespace quillfen
