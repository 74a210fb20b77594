/*
 * Draws the tooltip in two passes, because the box must be sized before anything is painted on it.
 * render_tooltip takes title, colour and recipe from the hovered card or item, builds and measures
 * one row per known ingredient, and hands the widths to tooltip_box. It then paints the panel, the
 * outline, the title and the stored rows in that order, so the text lies on top.
 */
#include "core/overlays/tooltip.hpp"

#include <algorithm>  // max, min
#include <variant>    // the hovered thing

#include <fmt/format.h>  // titles and rows

#include "cards/craft_item_tile.hpp"  // item tiles
#include "cards/hover_state.hpp"      // the hovered thing
#include "cards/rarity_colors.hpp"
#include "toolkit/color.hpp"
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

// One ingredient row: the item's tile, a gap, "<count> x <name>".
std::vector<GuiEntity> ingredient_row(std::uint32_t layer, const RenderCraftItem& item, std::uint64_t count) {
    return {
        craft_item_tile(item, kTooltipRowHeight, layer, false),
        GuiEntity{GuiEntity::Spacer{12.0f}},
        RlBackend::gui_text(layer, 30, fmt::format("{} x {}", count, item.name),
                            tier_text_color(item.item.tier), 0.0f),
    };
}

}  // namespace

Color rarity_text_color(Rarity rarity) {
    // The enum's number is the index, so the order of RARITY_COLORS must match that of Rarity.
    return GameColor::from_hex(RARITY_COLORS[static_cast<std::size_t>(rarity)]);
}

Color tier_text_color(Tier tier) {
    return GameColor::from_hex(tier_color(tier));
}

// A 200 by 36 title with rows of 180 and 250 gives a width of 302 (250 + 52) and a height of 56 +
// 96 + 10 = 162. At x 1700 on a 1920 screen the right edge would be 2002, so the box starts at
// 1398 instead.
Rect tooltip_box(Point point, Point title_size, const std::optional<std::vector<float>>& row_widths,
                 float screen_width) {
    float w = title_size.x + 20.0f;
    float h = title_size.y + 20.0f;
    if (row_widths) {
        for (const float row : *row_widths) {
            w = std::max(w, row + 52.0f);
            h += kTooltipRowHeight;
        }
        h += 10.0f;
    }
    const float x = point.x + w < screen_width ? point.x : point.x - w;
    return Rect{x, point.y, w, h};
}

void render_tooltip(RlBackend& backend, const ConcurrentMap<std::string, RenderCraftItem>& craft_items) {
    std::string title;
    Color color{};
    std::optional<Recipe> recipe;
    if (const auto* card = std::get_if<Card>(&hover_state().hovered)) {
        title = card->get_name();
        color = rarity_text_color(card->rarity);
        recipe = card->recipe;
    } else if (const auto* item = std::get_if<RenderCraftItem>(&hover_state().hovered)) {
        title = fmt::format("{} x {}", item->num, item->name);
        color = tier_text_color(item->item.tier);
        recipe = item->item.recipe;
    } else {
        return;
    }

    const Vector2 measured = backend.get_text_size(title, kTooltipFont);
    const Point title_size{measured.x, measured.y};
    std::vector<std::vector<GuiEntity>> rows;
    std::optional<std::vector<float>> widths;
    // Stays unset without a recipe. A recipe whose ingredients are all unknown leaves an empty
    // list, which still adds the 10 pixels below the title.
    if (recipe) {
        widths.emplace();
        for (const auto& [id, count] : recipe->items) {
            const std::optional<RenderCraftItem> item = craft_items.find(id);
            if (!item)
                continue;
            rows.push_back(ingredient_row(backend.gui_layer, *item, count));
            float x = 0.0f;
            // Each entity starts where the previous one ended, so x finishes as the full width of
            // the row.
            for (const GuiEntity& entity : rows.back())
                x += backend.gui_render_entity(entity, false, true, x, 0.0f, kTooltipRowHeight).advance;
            widths->push_back(x);
        }
    }

    const Rect box = tooltip_box(hover_state().tooltip_pos, title_size, widths, backend.screen_size.x);
    const Rectangle shape{box.x, box.y, box.width, box.height};
    // raylib takes roundness as a share of the shorter side and halves it for the radius, so
    // dividing by that side keeps the corners at 4 pixels for any box size.
    const float roundness = 8.0f / std::min(box.width, box.height);
    DrawRectangleRounded(shape, roundness, 5, palette::kPanel);
    DrawRectangleRoundedLinesEx(shape, roundness, 5, 4.0f, palette::kOutline);
    backend.render_text(kTooltipFont, title, color, box.x + 10.0f, box.y + 10.0f);
    // The 42 pixels to the left of a row and 10 to its right make up the 52 that tooltip_box adds,
    // so the two must change together.
    for (std::size_t j = 0; j < rows.size(); ++j)
        backend.gui_render_entities(
            rows[j], false, box.x + 42.0f,
            box.y + 10.0f + title_size.y + 16.0f + kTooltipRowHeight * static_cast<float>(j),
            kTooltipRowHeight);
}

}  // namespace quillfen
