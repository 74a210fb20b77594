/*
 * Turns the profile into one flat row of icons, spacers and texts and hands it to the backend to
 * draw; nothing is kept between frames.
 */
#include "scenes/main_menu/menu_header.hpp"

#include <string>  // number texts

#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen::main_menu {

namespace {

constexpr int kHeaderTextSize = 30;
constexpr Point kHeaderIcon{24.0f, 24.0f};
constexpr float kIconGap = 5.0f;
// Wider than the 5 between an icon and its number, so each pair reads as one group.
constexpr float kGroupGap = 18.0f;

GuiEntity icon(const char* name) {
    return GuiEntity{GuiEntity::Texture{name, kHeaderIcon, {}}};
}

GuiEntity gap(float width) {
    return GuiEntity{GuiEntity::Spacer{width}};
}

}  // namespace

std::vector<GuiEntity> header_entities(const PlayerProfile& profile, std::uint32_t layer) {
    // Gives the three texts the same layer, size and colour, so they differ in content alone.
    const auto text = [layer](std::string value) {
        return RlBackend::gui_text(layer, kHeaderTextSize, std::move(value), palette::kWhite, 0.0f);
    };
    return {
        icon("coin"),
        gap(kIconGap),
        text(std::to_string(profile.gold)),
        gap(kGroupGap),
        icon("medal"),
        gap(kIconGap),
        text(std::to_string(profile.public_.rating)),
        gap(kGroupGap),
        text("| " + profile.public_.name),
    };
}

void render_menu_header(RlBackend& backend, const PlayerProfile& profile) {
    // The layer is read at the call, so the texts follow whichever layer is current at this draw.
    backend.gui_render_entities(header_entities(profile, backend.gui_layer), false, kHeaderOrigin.x,
                                kHeaderOrigin.y, kHeaderRowHeight);
}

}  // namespace quillfen::main_menu
