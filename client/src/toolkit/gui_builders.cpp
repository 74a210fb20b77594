// RlBackend's GUI element builders: the house texts and buttons.
#include <utility>  // move

#include "toolkit/gui_color.hpp"   // derived shades
#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // the builders defined here
#include "toolkit/saturate.hpp"    // layers as i32

namespace quillfen {

namespace {

// The side values of 15 count only where the width is 0: a label 80 wide then makes a box 110
// wide.
constexpr GuiPadding kSidePadding{0.0f, 15.0f, 15.0f, 0.0f};

// Builds a button's label, white until hovered. A width of 0 lets the box follow the text and its
// padding.
GuiText text_part(std::uint32_t layer, std::string text, std::string font, GuiPadding padding, Color hover,
                  float width) {
    return GuiText{std::move(text), std::move(font), padding,      palette::kWhite,
                   hover,           width,           kAlignCenter, saturate_cast<std::int32_t>(layer)};
}

// The builders below that return a button end here. tile and reserved keep their defaults, so such
// a button has no picture and feeds zeros for reserved into its id. The layer is stored in the
// button and in its text, so callers pass the same one to both; neither copy enters the id.
GuiEntity button(GuiText text, std::uint32_t layer, float border_width, Color border, float radius,
                 Color background, Color hover_background) {
    GuiEntity::Button b;
    b.text = std::move(text);
    b.layer = saturate_cast<std::int32_t>(layer);
    b.border_width = border_width;
    b.border_color = border;
    b.corner_radius = radius;
    b.background = background;
    b.hover_background = hover_background;
    return GuiEntity{std::move(b)};
}

// The face keeps the alpha of c while the hover shade is forced opaque, so a translucent button
// turns solid under the mouse. A channel of 200 becomes 160 on hover.
GuiEntity thin_button(std::uint32_t layer, std::string text, const char* font, Color c) {
    return button(text_part(layer, std::move(text), font, kSidePadding, palette::kWhite, 0.0f), layer, 2.0f,
                  palette::kOutline, 2.0f, c, gui_scale_opaque(c, 0.8f));
}

}  // namespace

// The size selects the typeface by key: 24 gives "play-24". Passing the colour twice keeps the
// text unchanged under the mouse.
GuiEntity RlBackend::gui_text(std::uint32_t layer, int size, std::string text, Color color, float width) {
    return GuiEntity{GuiText{std::move(text), "play-" + std::to_string(size), GuiPadding{}, color, color,
                             width, kAlignCenter, saturate_cast<std::int32_t>(layer)}};
}

GuiEntity RlBackend::gui_text_bold(std::uint32_t layer, int size, std::string text, Color color,
                                   float width) {
    // Must come before the colour is copied into both slots, so that neither carries the caller's
    // alpha; gui_text keeps it.
    color.a = 255;
    return GuiEntity{GuiText{std::move(text), "play-bold-" + std::to_string(size), GuiPadding{}, color, color,
                             width, kAlignCenter, saturate_cast<std::int32_t>(layer)}};
}

// Right alignment needs a box wider than the text, hence the fixed 400 instead of a width that
// follows the text.
GuiEntity RlBackend::gui_text_right(std::uint32_t layer, std::string text) {
    return GuiEntity{GuiText{std::move(text), "play-60", GuiPadding{}, palette::kWhite, palette::kWhite,
                             400.0f, kAlignRight, saturate_cast<std::int32_t>(layer)}};
}

GuiEntity RlBackend::gui_big_button(std::uint32_t layer, std::string text) {
    GuiEntity entity = gui_big_button_padding(layer, std::move(text), palette::kAction, kSidePadding);
    // Replaces the fixed 220 with a width that follows the label. std::get would throw on another
    // alternative, but button() returns a Button. The width is part of the element id, so it has
    // to be set before the id is taken.
    std::get<GuiEntity::Button>(entity.value).text.width = 0.0f;
    return entity;
}

// The width is fixed at 220, so the padding does not change it, though it still enters the id. A
// channel of 200 gives a border of 100 and a hover face of 160.
GuiEntity RlBackend::gui_big_button_padding(std::uint32_t layer, std::string text, Color c,
                                            GuiPadding padding) {
    return button(text_part(layer, std::move(text), "play-34", padding, palette::kWhite, 220.0f), layer, 4.0f,
                  gui_scale_opaque(c, 0.5f), 5.0f, c, gui_scale_opaque(c, 0.8f));
}

GuiEntity RlBackend::gui_small_button(std::uint32_t layer, std::string text, Color c) {
    return thin_button(layer, std::move(text), "play-24", c);
}

GuiEntity RlBackend::gui_smallest_button(std::uint32_t layer, std::string text, Color c) {
    return thin_button(layer, std::move(text), "play-20", c);
}

// With no border and a transparent face in both states, the label's change of colour is the only
// hover feedback.
GuiEntity RlBackend::gui_big_button_no_border(std::uint32_t layer, std::string text) {
    return button(text_part(layer, std::move(text), "play-64", GuiPadding{}, palette::kDanger, 0.0f), layer,
                  0.0f, palette::kTransparent, 0.0f, palette::kTransparent, palette::kTransparent);
}

}  // namespace quillfen
