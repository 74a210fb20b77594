/*
 * Helpers that build on the toolkit's elements: one recolours a standard button, the others centre
 * a row by summing its advances in a measuring pass before the drawing pass.
 */
#include "scenes/inventory/window_widgets.hpp"

#include <utility>  // move

#include "toolkit/gui_color.hpp"   // derived shades
#include "toolkit/rl_backend.hpp"  // measuring and drawing

namespace quillfen::inventory {

GuiEntity coloured_big_button(std::uint32_t layer, std::string text, Color c) {
    GuiEntity entity = RlBackend::gui_big_button(layer, std::move(text));
    // A reference into the entity, so the colours set below are part of what is returned; std::get
    // throws if the element is not a button.
    auto& button = std::get<GuiEntity::Button>(entity.value);
    button.background = c;
    button.hover_background = gui_scale_opaque(c, 0.8f);
    button.border_color = gui_scale_opaque(c, 0.5f);
    return entity;
}

float measure_row(RlBackend& backend, const std::vector<GuiEntity>& row, float row_height) {
    float total = 0.0f;
    for (const GuiEntity& entity : row)
        total += backend.gui_render_entity(entity, false, true, 0.0f, 0.0f, row_height).advance;
    return total;
}

std::vector<GuiDraw> render_centred_row(RlBackend& backend, const std::vector<GuiEntity>& row, float centre_x,
                                        float y, float row_height, float measure_height) {
    // A total of 300 around a centre_x of 400 starts the row at 250.
    const float total = measure_row(backend, row, measure_height);
    return backend.gui_render_entities(row, false, centre_x - total / 2.0f, y, row_height);
}

}  // namespace quillfen::inventory
