// market_widgets: the GUI pieces the market's windows share: a big button in chosen
// colours and a row of elements centred on a point.
#pragma once

#include <cstdint>   // the layer
#include <optional>  // no icon
#include <string>    // labels
#include <vector>    // rows

#include <raylib.h>  // Color

#include "toolkit/color.hpp"  // ink
#include "toolkit/gui_entity.hpp"

namespace quillfen {

struct RlBackend;

}  // namespace quillfen

namespace quillfen::market {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The colours of a big button: its face, its face under the mouse, its edge.
struct ButtonColors {
    Color background{};
    Color hover{};
    Color edge{};
};

inline constexpr ButtonColors kGreenButton{{14, 150, 34, 255}, {11, 120, 27, 255}, {7, 75, 17, 255}};
inline constexpr ButtonColors kRedButton{{212, 21, 59, 255}, {169, 16, 47, 255}, {106, 10, 29, 255}};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The toolkit's big button in other colours, with an optional icon before the label.
GuiEntity market_button(std::uint32_t layer, std::string label, ButtonColors colors,
                        std::optional<GuiEntity::Texture> icon = std::nullopt);
// Measures the row, then draws it centred on cx from top y; one result per element.
std::vector<GuiDraw> render_centred_row(RlBackend& backend, const std::vector<GuiEntity>& row, float cx,
                                        float y, float row_height);

}  // namespace quillfen::market
