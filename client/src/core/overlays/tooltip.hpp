// tooltip: the box drawn beside the card or craft item the mouse is over (the hovered thing
// of cards/hover_state at its tooltip_pos): a title in the rarity or tier colour and, for a thing with a
// recipe, one row per ingredient. The box flips to the left of the point when it would
// pass the screen's right edge.
#pragma once

#include <optional>  // the recipe rows
#include <string>    // item ids
#include <vector>    // row widths

#include <raylib.h>  // Color

#include "cards/render_craft_item.hpp"  // ingredients
#include "lib/concurrent_map.hpp"       // the craft item definitions
#include "model/rarity.hpp"             // a card's colour
#include "model/tier.hpp"               // an item's colour
#include "toolkit/point.hpp"            // the point and sizes
#include "toolkit/rect.hpp"             // the box

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kTooltipFont = "play-36";
inline constexpr float kTooltipRowHeight = 48.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The colour of a rarity's texts.
Color rarity_text_color(Rarity rarity);

// The colour of a tier: 2, 3 and 4 those of Rare, Epic and Legendary, any other Normal's.
Color tier_text_color(Tier tier);

// The box for a title of title_size at point; row_widths holds the measured width of
// each ingredient row when the thing has a recipe (empty for an empty recipe).
Rect tooltip_box(Point point, Point title_size, const std::optional<std::vector<float>>& row_widths,
                 float screen_width);

// Draws the tooltip of hover_state().hovered, if any; ingredients that are not listed craft
// items are left out.
void render_tooltip(RlBackend& backend, const ConcurrentMap<std::string, RenderCraftItem>& craft_items);

}  // namespace quillfen
