// RlBackend's immediate-mode GUI: drawing one element, rows of elements, and the check
// box and slider state.
#include <algorithm>  // clamp, min
#include <utility>    // move

#include "toolkit/clip_stack.hpp"  // clip culling
#include "toolkit/color.hpp"       // ink
#include "toolkit/gui_color.hpp"   // button shades
#include "toolkit/gui_id.hpp"      // element ids
#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // the operations defined here

namespace quillfen {

namespace {

constexpr float kPlinthHeight = 12.0f;
constexpr float kPressDepth = 5.0f;
constexpr int kRoundSegments = 5;
constexpr float kItemTileSize = 72.0f;

bool inside(float x, float y, float w, float h, Vector2 p) {
    return Rect{x, y, w, h}.contains(p.x, p.y);
}

Rectangle rl_rect(float x, float y, float w, float h) {
    return Rectangle{x, y, w, h};
}

// Roundness for a corner radius over a side; a degenerate side gives square corners.
float roundness(float radius, float side) {
    return side > 0.0f ? radius / side : 0.0f;
}

// The box of a row element: left of x in reverse layout.
float box_x(float x, float width, bool reverse) {
    return reverse ? x - width : x;
}

// Negative in reverse, so adding it to a row's x moves the row to the left.
float signed_advance(float width, bool reverse) {
    return reverse ? -width : width;
}

// A click is reported in the frame of the press only; while the button stays down the result is
// Hover again.
GuiResult pointer_result(bool hovered) {
    if (hovered && IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        return GuiResult{GuiResult::Click{}};
    }
    if (hovered) {
        return GuiResult{GuiResult::Hover{}};
    }
    return GuiResult{};
}

}  // namespace

// A tile reports nothing in its result: hovering goes through on_hover and mouse_over_gui, and a
// press on a button's tile is handled by the button.
GuiDraw RlBackend::render_tile(const GuiEntity::Tile& tile, bool live, bool reverse, bool measure_only,
                               float x, float y) {
    const float s = tile.size.value_or(kItemTileSize);
    const float advance = signed_advance(s, reverse);
    if (measure_only) {
        return GuiDraw{GuiResult{}, advance};
    }
    x = box_x(x, s, reverse);
    // The tile is laid out in fifteenths: at a size of 72 the unit is 4.8 and the inner square
    // 62.4.
    const float u = s / 15.0f;
    const Rectangle inner = rl_rect(x + u, y + u, s - 2.0f * u, s - 2.0f * u);
    const bool hovered = live && inside(x, y, s, s, GetMousePosition());
    DrawRectangleGradientEx(inner, palette::kTileTopLeft, palette::kTileBottomLeft, palette::kTileBottomRight,
                            palette::kTileTopRight);
    DrawRectangleRoundedLinesEx(inner, roundness(5.0f, s - 2.0f * u), kRoundSegments, u,
                                tile.marked ? palette::kPositive : tile.frame);
    const Texture2D picture = get_static_tex_or(tile.texture);
    if (hovered) {
        mouse_over_gui = true;
        use_shader("select");
    }
    render_tex(picture, Rect{inner.x, inner.y, inner.width, inner.height}, Point{}, false, 0.0f);
    if (hovered) {
        EndShaderMode();
    }
    const std::string count = std::to_string(tile.count);
    const Vector2 size = get_text_size(count, "play-24");
    // The count is centred three quarters across and down, less one unit: 54 - 4.8 = 49.2 from the
    // corner for a tile of 72. The ink copy, two pixels off, goes first so that the white one lies
    // on top.
    const float cx = x + 3.0f * s / 4.0f - u - size.x / 2.0f;
    const float cy = y + 3.0f * s / 4.0f - u - size.y / 2.0f;
    render_text("play-24", count, palette::kInk, cx + 2.0f, cy + 2.0f);
    render_text("play-24", count, palette::kWhite, cx, cy);
    // x was moved to the box's left edge above, so the point is at the right edge in both
    // directions, one tile height above the top.
    if (hovered && tile.on_hover) {
        tile.on_hover(Point{x + s, y - s});
    }
    return GuiDraw{GuiResult{}, advance};
}

// Notes the element's depth and the frame on each call, measuring passes included, then tells
// whether that depth is the layer that takes input. gui_render_entity passes the answer on as
// slot.live, without which hovering and pressing have no effect.
bool RlBackend::gui_on_current_layer(std::uint64_t element_id) {
    entity_layers[element_id] = EntityLayer{gui_depth, gui_frame};
    return gui_depth == gui_layer;
}

void RlBackend::gui_checkbox_set(const std::string& id, bool value) {
    checkboxes[id] = value;
}

float RlBackend::gui_slider_set(const std::string& id, bool dragging, float value) {
    // A NaN is the one value unequal to itself; std::clamp would let it through, so it becomes 0.
    const float clamped = value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    sliders[id] = SliderState{clamped, dragging};
    return clamped;
}

std::vector<GuiDraw> RlBackend::gui_render_entities(const std::vector<GuiEntity>& entities, bool reverse,
                                                    float x, float y, float row_height, Point* cursor) {
    std::vector<GuiDraw> draws;
    draws.reserve(entities.size());
    Point at{x, y};
    for (const GuiEntity& entity : entities) {
        const float measured = gui_render_entity(entity, reverse, true, at.x, at.y, row_height).advance;
        // An element that would touch the right edge goes to the next row: on a screen 800 wide,
        // one of 100 at x = 700 wraps. The test runs once per element, so one wider than the
        // screen is still drawn, at the start of a row.
        if (screen_size.x <= at.x + measured) {
            at.y += row_height;
            at.x = x;
        }
        draws.push_back(gui_render_entity(entity, reverse, false, at.x, at.y, row_height));
        at.x += draws.back().advance;
    }
    if (cursor != nullptr) {
        *cursor = at;
    }
    return draws;
}

GuiDraw RlBackend::gui_render_entity(const GuiEntity& entity, bool reverse, bool measure_only, float x,
                                     float y, float row_height) {
    // Measuring skips the culling, since widths are needed wherever the element lies. When
    // drawing, the top or the bottom of the row inside the clip is enough: with a clip from 100 to
    // 200, a row from 90 to 110 passes the vertical test. A culled element returns before its
    // layer is noted.
    if (!measure_only) {
        if (const Rect* clip = current_clip();
            clip != nullptr &&
            (!within_x(*clip, x) || (!within_y(*clip, y) && !within_y(*clip, y + row_height)))) {
            return GuiDraw{};
        }
    }
    // The field order matters: the render functions unpack the slot by position.
    const GuiSlot slot{gui_on_current_layer(gui_entity_id(entity)), reverse, measure_only, x, y, row_height};
    if (const auto* spacer = std::get_if<GuiEntity::Spacer>(&entity.value))
        return GuiDraw{GuiResult{}, signed_advance(spacer->width, reverse)};
    if (const auto* text = std::get_if<GuiText>(&entity.value))
        return render_text_entity(*text, slot);
    if (const auto* texture = std::get_if<GuiEntity::Texture>(&entity.value))
        return render_texture_entity(*texture, slot);
    if (const auto* box = std::get_if<GuiEntity::Checkbox>(&entity.value))
        return render_checkbox_entity(*box, slot);
    if (const auto* slider = std::get_if<GuiEntity::Slider>(&entity.value))
        return render_slider_entity(*slider, slot);
    if (const auto* tile = std::get_if<GuiEntity::Tile>(&entity.value))
        return render_tile(*tile, slot.live, reverse, measure_only, x, y);
    // std::get throws on any other alternative, so a new kind of element needs its own test above.
    return render_button_entity(std::get<GuiEntity::Button>(entity.value), slot);
}

GuiDraw RlBackend::render_text_entity(const GuiText& text, const GuiSlot& slot) {
    const auto [live, reverse, measure_only, x, y, r] = slot;
    const Vector2 mouse = GetMousePosition();
    const Vector2 size = get_text_size(text.text, text.font);
    const float w = text.width > 0.0f ? text.width : size.x + text.padding[1] + text.padding[2];
    const float bx = box_x(x, w, reverse);
    const bool hovered = inside(bx, y, w, r, mouse);
    GuiDraw draw{pointer_result(hovered && live), signed_advance(w, reverse)};
    if (measure_only) {
        return draw;
    }
    const Color color = hovered && live ? text.hover_color : text.color;
    if (text.align == kAlignLeft) {
        render_text(text.font, text.text, color, bx, y + r / 2.0f - size.y / 2.0f);
    } else if (text.align == kAlignRight) {
        render_text_right(text.font, Rect{bx, y, w, r}, text.text, color);
    } else {
        render_text(text.font, text.text, color, bx + w / 2.0f - size.x / 2.0f, y + r / 2.0f - size.y / 2.0f);
    }
    return draw;
}

GuiDraw RlBackend::render_texture_entity(const GuiEntity::Texture& texture, const GuiSlot& slot) {
    const auto [live, reverse, measure_only, x, y, r] = slot;
    // Padding widens the box used for centring and for the mouse, while the advance is the
    // picture's own width: 32 with paddings of 4 and 4 gives a box of 40 and an advance of 32.
    const float hw = texture.size.x + texture.padding[1] + texture.padding[2];
    const float advance = signed_advance(texture.size.x, reverse);
    if (measure_only) {
        return GuiDraw{GuiResult{}, advance};
    }
    const float hx = box_x(x, hw, reverse);
    const Texture2D tex = get_static_tex(texture.name);
    render_tex(tex,
               Rect{hx + hw / 2.0f - texture.size.x / 2.0f, y + r / 2.0f - texture.size.y / 2.0f,
                    texture.size.x, texture.size.y},
               Point{}, false, 0.0f);
    return GuiDraw{pointer_result(live && inside(hx, y, hw, r, GetMousePosition())), advance};
}

GuiDraw RlBackend::render_checkbox_entity(const GuiEntity::Checkbox& box, const GuiSlot& slot) {
    const auto [live, reverse, measure_only, x, y, r] = slot;
    const float advance = signed_advance(box.size.x, reverse);
    // Creates the state with the default the first time an id is seen, even when measuring, and
    // leaves an existing value alone.
    const auto [entry, created] = checkboxes.try_emplace(box.id, box.default_value);
    if (measure_only) {
        return GuiDraw{GuiResult{}, advance};
    }
    const float bx = box_x(x, box.size.x, reverse);
    const float by = y + r / 2.0f - box.size.y / 2.0f;
    const bool hovered = live && inside(bx, by, box.size.x, box.size.y, GetMousePosition());
    DrawRectangleLinesEx(rl_rect(bx, by, box.size.x, box.size.y), 8.0f,
                         hovered ? box.hover_border : box.border);
    GuiResult result;
    if (hovered && IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        const bool flipped = !entry->second;
        gui_checkbox_set(box.id, flipped);
        result = GuiResult{GuiResult::CheckboxToggled{flipped}};
    }
    // Read again after the click, so the mark follows the toggle in the same frame.
    if (checkboxes[box.id]) {
        DrawRectangleRec(
            rl_rect(bx + box.size.x / 2.0f - box.mark_size.x / 2.0f,
                    by + box.size.y / 2.0f - box.mark_size.y / 2.0f, box.mark_size.x, box.mark_size.y),
            box.mark);
    }
    return GuiDraw{std::move(result), advance};
}

GuiDraw RlBackend::render_slider_entity(const GuiEntity::Slider& slider, const GuiSlot& slot) {
    const auto [live, reverse, measure_only, x, y, r] = slot;
    const float advance = signed_advance(slider.track_width, reverse);
    if (!sliders.contains(slider.id)) {
        gui_slider_set(slider.id, false, slider.default_value);
    }
    if (measure_only) {
        return GuiDraw{GuiResult{}, advance};
    }
    const Vector2 mouse = GetMousePosition();
    // A copy of the state before this frame's input. The knob is drawn from it, so it trails the
    // mouse by a frame, and a release reports what was on screen.
    const SliderState start = sliders[slider.id];
    const float sx = box_x(x, slider.track_width, reverse);
    const float ty = y + r / 2.0f - slider.track_height / 2.0f;
    DrawRectangleRec(rl_rect(sx, ty, slider.track_width, slider.track_height), palette::kSoftShadow);
    DrawRectangleRec(rl_rect(sx, ty + slider.track_height / 2.0f - slider.bar_height / 2.0f,
                             slider.track_width, slider.bar_height),
                     slider.bar);
    GuiResult result;
    if (start.dragging && !live) {
        // A modal window opened during the drag: the drag ends where the knob was.
        gui_slider_set(slider.id, false, start.value);
        result = GuiResult{GuiResult::SliderMoved{start.value}};
    } else if (start.dragging) {
        const float width = slider.track_width > 0.0f ? slider.track_width : 1.0f;
        // With sx = 100 and a width of 200, the mouse at 150 gives 0.25, and at 350 it gives 1.25,
        // which is stored as 1.
        const float value = gui_slider_set(slider.id, true, (mouse.x - sx) / width);
        result = GuiResult{GuiResult::SliderMoved{value}};
    }
    // Comes after the drag step so that it replaces the value which that step has just stored and
    // reported.
    if (live && IsMouseButtonReleased(MOUSE_BUTTON_LEFT)) {
        // The drag ends where the knob was shown; that is the value it reports.
        gui_slider_set(slider.id, false, start.value);
        if (start.dragging) {
            result = GuiResult{GuiResult::SliderMoved{start.value}};
        }
    }
    const float kx = start.value * slider.track_width + sx - slider.knob_width / 2.0f;
    const bool on_knob = live && inside(kx, ty, slider.knob_width, slider.track_height, mouse);
    DrawRectangleRec(rl_rect(kx, ty, slider.knob_width, slider.track_height),
                     on_knob ? slider.knob_hover : slider.knob);
    // Only the flag is set here; the value starts to follow the mouse in the next frame. Pressing
    // the bare track starts no drag.
    if (on_knob && IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        sliders[slider.id].dragging = true;
    }
    return GuiDraw{std::move(result), advance};
}

// A button is a short row of its own, an optional tile and then the text, whose widths add up to
// the button's width.
GuiDraw RlBackend::render_button_entity(const GuiEntity::Button& button, const GuiSlot& slot) {
    const auto [live, reverse, measure_only, x, y, r] = slot;
    std::vector<GuiEntity> content;
    if (button.tile) {
        content.push_back(GuiEntity{*button.tile});
    }
    content.push_back(GuiEntity{button.text});
    float w = 0.0f;
    for (const GuiEntity& part : content) {
        // Measured forwards so that the widths add up as positive numbers; the sign is applied
        // once, below.
        w += gui_render_entity(part, false, true, x, y, r).advance;
    }
    const float advance = signed_advance(w, reverse);
    if (measure_only) {
        return GuiDraw{GuiResult{}, advance};
    }
    const float bx = box_x(x, w, reverse);
    // Tested against y, not the sunken fy, so the area that reacts does not move when the button
    // is pressed.
    const bool hovered = live && inside(bx, y, w, r, GetMousePosition());
    Color bg = button.background;
    float fy = y;
    GuiResult result;
    if (hovered) {
        mouse_over_gui = true;
        bg = button.hover_background;
        if (IsMouseButtonDown(MOUSE_BUTTON_LEFT)) {
            fy += kPressDepth;
        }
        if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
            play_sound("gui_click", 1.0f);
            result = GuiResult{GuiResult::Click{}};
        }
    }
    const float b = button.border_width;
    // The plinth stays put while the face sinks: with no border, 12 pixels of it show at rest and
    // 12 - 5 = 7 while pressed. It is drawn first so that the face lies over it.
    DrawRectangleRounded(rl_rect(bx - b, y + r - b, w + 2.0f * b, kPlinthHeight),
                         roundness(2.0f * button.corner_radius, std::min(w + 2.0f * b, kPlinthHeight)),
                         kRoundSegments, gui_scale_rgb(bg, 0.7f));
    DrawRectangleRoundedLinesEx(rl_rect(bx, y + r - b, w, kPlinthHeight),
                                roundness(button.corner_radius, std::min(w, kPlinthHeight)), kRoundSegments,
                                b, button.border_color);
    DrawRectangleGradientEx(rl_rect(bx, fy, w, r), bg, gui_scale_rgb(bg, 0.9f), gui_lighten(bg, 0.1f),
                            gui_lighten(bg, 0.15f));
    // The content is placed at fy to sink with the face. In reverse it starts from the right edge,
    // since each part is then placed to the left of its x. Its results are dropped: the button
    // reports for the whole.
    gui_render_entities(content, reverse, reverse ? x : bx, fy, r);
    DrawRectangleRoundedLinesEx(rl_rect(bx, fy, w, r), roundness(button.corner_radius, std::min(w, r)),
                                kRoundSegments, b, button.border_color);
    return GuiDraw{std::move(result), advance};
}

}  // namespace quillfen
