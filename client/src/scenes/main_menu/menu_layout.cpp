#include "scenes/main_menu/menu_layout.hpp"

namespace quillfen::main_menu {

namespace {

// How a list is laid out: the button's offset into its row, the description's row under
// the button, and the room an entry takes without and with a description.
struct ListStyle {
    float button_offset = 0.0f;
    float description_height = 0.0f;
    int description_size = 0;
    Color description_color{};
    float step = 0.0f;
    float step_with_description = 0.0f;
};

constexpr ListStyle kMainList{kMenuIconSize + kMenuIconGap, 30.0f, 24,
                              Color{255, 255, 255, 255},    70.0f, 100.0f};
constexpr ListStyle kPickerList{0.0f, 20.0f, 20, Color{0xc1, 0xd0, 0xe8, 255}, 70.0f, 90.0f};
// How far into a button a click goes.
constexpr float kClickInset = 20.0f;

std::vector<MenuRow> rows_of(std::vector<MenuEntry> entries, const ListStyle& style) {
    std::vector<MenuRow> rows;
    float y = kMenuOrigin.y;
    for (MenuEntry& entry : entries) {
        MenuRow row;
        row.entry = std::move(entry);
        row.row_at = Point{kMenuOrigin.x, y};
        row.button_at = Point{kMenuOrigin.x + style.button_offset, y};
        if (row.entry.description) {
            row.description_at = Point{row.button_at.x, y + kMenuRowHeight};
            row.description_height = style.description_height;
            row.description_size = style.description_size;
            row.description_color = style.description_color;
            y += style.step_with_description;
        } else {
            y += style.step;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<MenuRow> menu_layout(const AppState& state, std::uint64_t online_count) {
    if (is_state<app_state::MainMenu>(state))
        return rows_of(main_menu_entries(online_count), kMainList);
    return rows_of(picker_entries(state), kPickerList);
}

Point menu_click_point(const MenuRow& row) {
    return Point{row.button_at.x + kClickInset, row.button_at.y + kMenuRowHeight / 2.0f};
}

}  // namespace quillfen::main_menu
