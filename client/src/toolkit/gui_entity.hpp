// gui_entity: the records of the immediate-mode GUI. Screens build GuiEntity values
// every frame (with the RlBackend::gui_* builders), the backend draws them and answers
// with a GuiResult; what survives a frame is the per-id state kept in RlBackend's maps
// (TextInputState, ScrollPanelState and the check box and slider values).
#pragma once

#include <array>       // padding values
#include <cstdint>     // layers, kinds, ids
#include <functional>  // a tile's hover action
#include <optional>    // tiles, hints
#include <string>      // texts and ids
#include <variant>     // the element and result variants

#include <raylib.h>  // Color

#include "toolkit/point.hpp"  // scroll offsets
#include "toolkit/rect.hpp"   // panel rectangles

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Four padding values; [1] and [2] are the left and right padding, [0] and [3] only
// enter the element id.
using GuiPadding = std::array<float, 4>;

// Box alignment of a text: left, right, anything else centred.
inline constexpr std::uint8_t kAlignLeft = 0;
inline constexpr std::uint8_t kAlignRight = 2;
inline constexpr std::uint8_t kAlignCenter = 3;

// A text element, also the text part of a button.
struct GuiText {
    std::string text;
    std::string font;  // typeface key, "play-24"
    GuiPadding padding{};
    Color color{};
    Color hover_color{};  // while the mouse is over the box on the current layer
    float width = 0.0f;   // fixed box width when > 0, else text width + left + right padding
    std::uint8_t align = kAlignCenter;
    std::int32_t layer = 0;  // the builder's layer argument, carried along
};

// One element of the GUI.
struct GuiEntity {
    struct Checkbox {
        std::string id;
        Point size;       // box width, height
        Point mark_size;  // filled mark width, height
        Color border{};
        Color mark{};
        Color hover_border{};
        bool default_value = false;
    };
    struct Slider {
        std::string id;
        float knob_width = 0.0f;
        float track_height = 0.0f;
        float track_width = 0.0f;
        float bar_height = 0.0f;
        float default_value = 0.0f;
        Color knob{};
        Color knob_hover{};
        Color bar{};
    };
    using Text = GuiText;
    struct Texture {
        std::string name;
        Point size;
        GuiPadding padding{};  // [1] and [2] widen the hover box
    };
    struct Spacer {
        float width = 0.0f;
    };
    struct Button {
        GuiText text;
        std::optional<Texture> tile;  // drawn before the text
        std::int32_t layer = 0;
        std::array<float, 4> reserved{};  // enter the id only
        float border_width = 0.0f;
        Color border_color{};
        float corner_radius = 0.0f;
        Color background{};
        Color hover_background{};
    };
    // A picture tile of side size (72 when absent): the texture (else "item_unknown") on a
    // wooden square framed in frame (green when marked), count at its lower right. Its
    // builder gives its element id (the cards layer's craft_item_tile).
    struct Tile {
        std::uint64_t id = 0;
        std::string texture;
        std::uint64_t count = 0;
        Color frame{};
        std::optional<float> size;
        std::uint32_t layer = 0;
        bool marked = false;
        // Run with the tooltip's place (the tile's upper right corner moved up by its
        // side) in each frame the mouse is over the tile on the current layer.
        std::function<void(Point)> on_hover;
    };

    std::variant<Checkbox, Slider, Text, Texture, Spacer, Button, Tile> value;
};

// What drawing one element reports; kind() is the result's byte.
struct GuiResult {
    struct None {};
    struct Hover {};
    struct Click {};
    struct Text {
        std::string text;
    };
    struct TextChanged {
        std::string text;
    };
    struct TextSubmitted {
        std::string text;
    };
    struct SliderMoved {
        float value = 0.0f;
    };
    struct CheckboxToggled {
        bool value = false;
    };

    std::variant<None, Hover, Click, Text, TextChanged, TextSubmitted, SliderMoved, CheckboxToggled> value;

    // 0 None, 1 Hover, 2 Click, 3 Text, 4 TextChanged, 5 TextSubmitted, 6 SliderMoved,
    // 7 CheckboxToggled.
    std::uint8_t kind() const { return static_cast<std::uint8_t>(value.index()); }
    // True for a Click.
    bool clicked() const { return std::holds_alternative<Click>(value); }
};

// One element's result and how far it moved the layout cursor (negative in reverse layout).
struct GuiDraw {
    GuiResult result;
    float advance = 0.0f;
};

// The per-id state of a text input. Focus lasts only while the input is drawn every frame
// on the current GUI layer: gui_begin_frame drops the focus of one a frame did not draw.
struct TextInputState {
    std::string text;
    std::optional<std::string> hint;  // as given at the first draw
    bool focused = false;
    std::uint64_t drawn_frame = 0;  // the GUI frame it was last drawn in
};

// The per-id state of a scroll panel.
struct ScrollPanelState {
    Rect bounds;   // as given at the first draw
    Rect content;  // as given at the first draw
    Rect view;
    Point scroll;
};

}  // namespace quillfen
