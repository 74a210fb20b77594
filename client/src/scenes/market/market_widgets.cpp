/*
 * Builds on the toolkit's big button and entity drawing to give the market's windows recoloured
 * buttons and centred rows.
 */
#include "scenes/market/market_widgets.hpp"

#include <utility>  // move

#include "toolkit/rl_backend.hpp"

namespace quillfen::market {

GuiEntity market_button(std::uint32_t layer, std::string label, ButtonColors colors,
                        std::optional<GuiEntity::Texture> icon) {
    GuiEntity entity = RlBackend::gui_big_button(layer, std::move(label));
    auto& button = std::get<GuiEntity::Button>(entity.value);
    button.background = colors.background;
    button.hover_background = colors.hover;
    button.border_color = colors.edge;
    button.tile = std::move(icon);
    return entity;
}

std::vector<GuiDraw> render_centred_row(RlBackend& backend, const std::vector<GuiEntity>& row, float cx,
                                        float y, float row_height) {
    // The left edge depends on the total width, so a measuring pass comes first: advances of 100,
    // 12 and 100 make 212, and with cx 300 the row starts at 194.
    float width = 0.0f;
    for (const GuiEntity& entity : row)
        width += backend.gui_render_entity(entity, false, true, cx, y, row_height).advance;
    return backend.gui_render_entities(row, false, cx - width / 2.0f, y, row_height);
}

}  // namespace quillfen::market
