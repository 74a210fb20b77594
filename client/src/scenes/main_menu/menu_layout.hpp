// menu_layout: where the main menu scene puts each button of the current list: the icon,
// the button's row and the description under it. Plain computation on the entry lists,
// so that anything driving the menu (tests included) finds the buttons where the scene
// draws them. A main entry's icon and button are laid out in one row that wraps at the
// screen's right edge; the positions here are those of a row that fits.
#pragma once

#include <cstdint>   // the online count
#include <optional>  // icons and descriptions
#include <vector>    // rows

#include <raylib.h>  // Color

#include "core/app/app_state.hpp"
#include "scenes/main_menu/menu_entries.hpp"
#include "toolkit/point.hpp"

namespace quillfen::main_menu {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Where every list starts.
inline constexpr Point kMenuOrigin{250.0f, 250.0f};
// Height of a button's row.
inline constexpr float kMenuRowHeight = 70.0f;
// A main entry's icon and the gap after it.
inline constexpr float kMenuIconSize = 48.0f;
inline constexpr float kMenuIconGap = 24.0f;

// One button as laid out.
struct MenuRow {
    MenuEntry entry;
    // Top-left of the row that holds the icon (main entries) or the button alone.
    Point row_at;
    // Top-left of the button; its box is the title's width by kMenuRowHeight.
    Point button_at;
    // Top-left, row height, typeface size and colour of the description, when there is one.
    Point description_at;
    float description_height = 0.0f;
    int description_size = 0;
    Color description_color{};
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The rows of the list shown in the state (empty for a state without one), top to bottom.
std::vector<MenuRow> menu_layout(const AppState& state, std::uint64_t online_count);

// A point inside the row's button, near its left end (every title is wider than this offset).
Point menu_click_point(const MenuRow& row);

}  // namespace quillfen::main_menu
