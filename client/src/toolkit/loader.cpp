/*
 * Builds, animates and draws a row of swinging icons with an optional caption and cancel button.
 * create fills the items and gives each its first swing; update then moves them, and render draws
 * the positions update left. A swing is a way of two legs that the animation uses up, and update
 * refills an emptied one through reset_index, so the motion repeats without end. render leaves the
 * loader unchanged and hands the button's outcome back as its result.
 */
#include "toolkit/loader.hpp"

#include <utility>  // move

#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"  // drawing

namespace quillfen {

namespace {

// "card_icon_" + the display form of each rarity, from normal to legendary.
constexpr std::string_view kIconTextures[] = {"card_icon_normal", "card_icon_rare", "card_icon_epic",
                                              "card_icon_legendary"};
constexpr float kIconWidth = 64.0f;
constexpr float kSwing = 44.0f;
constexpr float kButtonRow = 55.0f;
constexpr const char* kCaptionFont = "play-64";

}  // namespace

Loader Loader::create(std::optional<std::string> caption, bool cancellable, float x, float y) {
    Loader loader;
    loader.caption = std::move(caption);
    // Set before the loop, since reset_index measures each swing from center.
    loader.center = Point{x, y};
    loader.cancellable = cancellable;
    for (std::size_t i = 0; i < std::size(kIconTextures); ++i) {
        loader.items.push_back(LoaderItem{Point{x - 32.0f + 5.0f * static_cast<float>(i), y}, 0.0f,
                                          kIconTextures[i], Animation{}});
        // The item must already be in the list, because reset_index ignores an index past the end.
        loader.reset_index(i);
    }
    return loader;
}

void Loader::reset_index(std::size_t index) {
    if (index >= items.size()) {
        return;
    }
    LoaderItem& item = items[index];
    const float offset = 5.0f * static_cast<float>(index);
    const float left = center.x - kIconWidth / 2.0f + offset;
    // Each later icon takes longer over a leg, which pulls the row apart: 0.25 for index 0, 1.0
    // for index 3.
    const float time = static_cast<float>(index + 1) * 0.25f;
    animation::Way way;
    // The first leg leads to the left end and the second out to the right, so a refilled swing
    // sets off from where the last one stopped. With center.x at 400, icon 1 moves between 373 and
    // 417.
    way.steps.push_back(animation::WayStep{Way{left, item.pos.y, 0.0f, 1.0f}, time});
    way.steps.push_back(animation::WayStep{Way{left + kSwing, item.pos.y, 0.0f, 1.0f}, time});
    item.animation = Animation{std::move(way)};
}

void Loader::update(float dt) {
    for (LoaderItem& item : items) {
        float scale = 1.0f;  // icons keep their size
        item.animation.tick(item.pos, item.rotation, scale, dt);
    }
    // Runs after the ticks, so a way emptied in this call is refilled at once and moves on with
    // the next update.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* way = std::get_if<animation::Way>(&items[i].animation);
        if (way != nullptr && way->steps.empty()) {
            reset_index(i);
        }
    }
}

GuiResult Loader::render() const {
    RlBackend& backend = rl();
    for (const LoaderItem& item : items) {
        backend.render_tex(
            backend.get_static_tex(item.icon),
            Rect{item.pos.x - icon_size.x / 2.0f, item.pos.y - icon_size.y / 2.0f, icon_size.x, icon_size.y},
            Point{icon_size.x / 2.0f, icon_size.y / 2.0f}, false, item.rotation);
    }
    if (caption) {
        const Vector2 size = backend.get_text_size(*caption, kCaptionFont);
        backend.render_text(kCaptionFont, *caption, palette::kWhite, center.x - size.x / 2.0f,
                            center.y + 65.0f - size.y / 2.0f);
    }
    if (!cancellable) {
        return GuiResult{};
    }
    const std::string label = backend.trans("cancel");
    // Only the advance of this first call is used: the button's width must be known before the
    // second call can centre it.
    const float width = backend
                            .gui_render_entity(RlBackend::gui_big_button(backend.gui_layer, label), false,
                                               true, center.x - 32.0f, center.y + 118.0f, kButtonRow)
                            .advance;
    return backend
        .gui_render_entity(RlBackend::gui_big_button(backend.gui_layer, label), false, false,
                           center.x - width / 2.0f, center.y + 118.0f, kButtonRow)
        .result;
}

}  // namespace quillfen
