// The GUI's text input: editing rules and RlBackend::gui_render_text_input.
#include "toolkit/gui_text_input.hpp"
#include "toolkit/palette.hpp"  // colours by role

#include <algorithm>  // min
#include <chrono>     // held Backspace
#include <cstring>    // strlen

#include "lib/utf8.hpp"            // pastes
#include "toolkit/color.hpp"       // ink
#include "toolkit/rl_backend.hpp"  // the operation defined here

namespace quillfen {

namespace {

// Backspace must be held longer than this before it repeats.
constexpr auto kRepeatAfter = std::chrono::milliseconds(200);
constexpr std::string_view kFont = "play-30";

// UTF-8 bytes after the lead byte have the form 10xxxxxx.
bool continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

}  // namespace

std::optional<std::string> paste_text(const char* clipboard) {
    if (clipboard == nullptr) {
        return std::nullopt;
    }
    const std::string_view text{clipboard, std::strlen(clipboard)};
    // A paste is taken whole or not at all. Cutting a long one could split a character, so a text
    // of exactly kPasteLimit bytes is already refused.
    if (text.size() >= kPasteLimit || !valid_utf8(text)) {
        return std::nullopt;
    }
    return std::string(text);
}

// Appends the UTF-8 form and returns whether the text grew. The lead byte takes the top bits and
// each further byte six more: 0xe9 becomes c3 a9, 0x20ac becomes e2 82 ac.
bool append_code_point(std::string& text, int code_point) {
    // Surrogates have no valid UTF-8 form, and appending one would break the text for later steps.
    if (code_point <= 0 || code_point > 0x10ffff || (code_point >= 0xd800 && code_point <= 0xdfff)) {
        return false;
    }
    const auto c = static_cast<unsigned>(code_point);
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xc0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xe0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    }
    return true;
}

// Removes the last code point, not the last byte: for c3 a9 the index steps from a9 back to c3 and
// both go. Returns false on empty text, which callers use to report no change.
bool pop_character(std::string& text) {
    if (text.empty()) {
        return false;
    }
    std::size_t end = text.size() - 1;
    // Step back over continuation bytes to the lead byte (at most three of them).
    while (end > 0 && text.size() - end < 4 && continuation(static_cast<unsigned char>(text[end]))) {
        --end;
    }
    text.erase(end);
    return true;
}

// One mask per code point, so a two-byte letter shows a single mark. Counting lead bytes is
// enough; nothing is decoded.
std::string masked_text(std::string_view text) {
    std::string shown;
    for (const char byte : text) {
        if (!continuation(static_cast<unsigned char>(byte)))
            shown += kMaskCharacter;
    }
    return shown;
}

// Settles focus first, then applies the keys, then picks the result and draws, so the box already
// shows this frame's edits.
GuiResult RlBackend::gui_render_text_input(const std::string& id, Rect rect,
                                           const std::optional<std::string>& hint, bool masked) {
    auto [entry, created] = text_inputs.try_emplace(id, TextInputState{std::string{}, hint, false, 0});
    TextInputState& state = entry->second;
    state.drawn_frame = gui_frame;
    // Behind a modal window the input is inert: it neither takes the keyboard nor keeps it.
    const bool live = gui_depth == gui_layer;
    if (!live) {
        state.focused = false;
    }

    const Vector2 mouse = GetMousePosition();
    const auto held = held_keys.find(KEY_BACKSPACE);
    const bool repeat =
        held != held_keys.end() && std::chrono::system_clock::now() - held->second > kRepeatAfter;
    const bool ctrl = IsKeyDown(KEY_LEFT_CONTROL);
    const bool clear = ctrl && IsKeyPressed(KEY_BACKSPACE);
    const bool paste = (IsKeyDown(KEY_LEFT_SUPER) || ctrl) && IsKeyPressed(KEY_V);
    const bool escape = IsKeyPressed(KEY_ESCAPE);
    const bool backspace = IsKeyPressed(KEY_BACKSPACE);
    const bool enter = IsKeyPressed(KEY_KP_ENTER) || IsKeyPressed(KEY_ENTER);

    if (live && IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        // Each input tests the click against its own box, so a click elsewhere drops the focus
        // without inputs knowing of each other. It runs before the keys, so a newly clicked input
        // takes this frame's typing.
        state.focused = rect.contains(mouse.x, mouse.y);
    }

    std::optional<std::string> submitted;
    bool changed = false;
    if (state.focused) {
        if (paste) {
            // A paste is an edit like typing: the caller sees the new text as changed.
            if (auto pasted = paste_text(GetClipboardText())) {
                // The paste replaces the whole text rather than being inserted into it.
                state.text = std::move(*pasted);
                changed = true;
            }
        }
        // The same key press also reaches the plain Backspace step below, which finds nothing to
        // remove if no character was typed in between.
        if (clear && !state.text.empty()) {
            state.text.clear();
            changed = true;
        }
        // Every character queued for this frame, not only the first.
        for (int c = GetCharPressed(); c != 0; c = GetCharPressed()) {
            // The call stands left of the || on purpose: with changed first, short-circuiting
            // would skip the edit once anything had changed. The two Backspace steps rely on the
            // same order.
            changed = append_code_point(state.text, c) || changed;
        }
        // Once the hold time has passed, this removes one character in each frame drawn.
        if (repeat) {
            changed = pop_character(state.text) || changed;
        }
        if (escape) {
            state.focused = false;
        }
        if (backspace) {
            changed = pop_character(state.text) || changed;
        }
        // Enter on empty text does nothing. The text is cleared after the move because a
        // moved-from string has no guaranteed content. Focus stays, so the next entry can be typed
        // at once.
        if (enter && !state.text.empty()) {
            submitted = std::move(state.text);
            state.text.clear();
        }
    }

    // One result per frame, the strongest first: a character typed together with Enter is reported
    // only as part of the submitted text. Deleting the last character still reports TextChanged,
    // with an empty text; an untouched empty input reports None.
    GuiResult result;
    if (submitted) {
        result = GuiResult{GuiResult::TextSubmitted{std::move(*submitted)}};
    } else if (changed) {
        result = GuiResult{GuiResult::TextChanged{state.text}};
    } else if (!state.text.empty()) {
        result = GuiResult{GuiResult::Text{state.text}};
    }

    const Rectangle box{rect.x, rect.y, rect.width, rect.height};
    const float side = std::min(rect.width, rect.height);
    // raylib takes roundness as a share of the shorter side, so dividing by it keeps the corners
    // the same size in larger boxes: a side of 40 gives 0.1. A side of zero skips the division.
    const float round = side > 0.0f ? 4.0f / side : 0.0f;
    DrawRectangleRounded(box, round, 5, palette::kWhite);
    DrawRectangleRoundedLinesEx(box, round, 5, 1.0f, state.focused ? palette::kOutline : palette::kWhite);
    const std::string shown = masked ? masked_text(state.text) : state.text;
    render_text(kFont, shown, palette::kInk, rect.x + 4.0f, rect.y + 4.0f);
    if (state.focused) {
        // Measures the text as shown, so the cursor bar also lines up after masked text, whose
        // width differs from the real one.
        const float text_width = get_text_size(shown, kFont).x;
        DrawRectangleRec(Rectangle{rect.x + text_width + 4.0f, rect.y + rect.height - 4.0f, 20.0f, 4.0f},
                         palette::kBlack);
    } else if (state.text.empty() && hint) {
        // Draws the hint passed in this call, not the one stored at the first draw.
        render_text(kFont, *hint, palette::kHint, rect.x + 16.0f, rect.y);
    }
    return result;
}

}  // namespace quillfen
