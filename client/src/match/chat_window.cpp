/*
 * Turns the match's messages into prefixed lines and draws them in a scroll panel above a text
 * input. Opening does nothing while the window exists, so a reader's scroll position survives
 * repeated calls. Each frame the content height is computed anew from the line count, and the
 * lines are placed upwards from its bottom edge. Submitted text is handed back to the caller; the
 * messages themselves are only read here.
 */
#include "match/chat_window.hpp"

#include <algorithm>  // max
#include <utility>    // move

#include <raylib.h>  // the panel's fill

#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // window, panel, input

namespace quillfen {

namespace {

constexpr Rect kChatRectFromRight{100.0f, 100.0f, 700.0f, 400.0f};

}  // namespace

float chat_content_height(std::size_t lines) {
    // The minimum holds up to 12 lines (12 x 32 = 384); a 13th makes it 416.
    return std::max(kChatLineHeight * static_cast<float>(lines), kChatMinContent);
}

ChatNames chat_names(const std::optional<PlayerPublicProfile>& own,
                     const std::optional<PlayerPublicProfile>& other) {
    // With either profile missing, the one that is known goes unused too.
    if (!own || !other)
        return ChatNames{};
    return ChatNames{own->id.text, own->name, other->name};
}

ChatLine chat_line(const ChatMessage& message, const ChatNames& names) {
    if (message.pid.text == kChatSystemPid)
        return ChatLine{message.text, "play-20"};
    // Any pid other than the own id gets the other player's name; it is not compared with the
    // opponent's id.
    const std::string& name = message.pid.text == names.own_id ? names.own_name : names.other_name;
    return ChatLine{"[" + name + "]: " + message.text, "play-22"};
}

void open_chat_window(RlBackend& backend, std::size_t lines) {
    if (backend.gui_has_window(std::string{kChatWindow}))
        return;
    const Rect rect{backend.screen_size.x - kChatRectFromRight.x, kChatRectFromRight.y,
                    kChatRectFromRight.width, kChatRectFromRight.height};
    backend.gui_create_window(std::string{kChatWindow}, Animation{}, rect, false, true, true,
                              std::string{"Chat"}, kWindowMinimized);
    // The offset is negative because scrolling down moves the content up.
    if (const auto panel = backend.scroll_panels.find(std::string{kChatPanel});
        panel != backend.scroll_panels.end())
        panel->second.scroll = Point{0.0f, -chat_content_height(lines)};
}

bool chat_collapsed(const RlBackend& backend) {
    const auto window = backend.windows.find(std::string{kChatWindow});
    return window != backend.windows.end() && window->second.minimized;
}

std::optional<std::string> render_chat_window(RlBackend& backend, const std::deque<ChatMessage>& chat,
                                              const ChatNames& names) {
    std::optional<std::string> submitted;
    const float content = chat_content_height(chat.size());
    backend.gui_render_window(std::string{kChatWindow}, [&](Rect r) {
        GuiResult typed = backend.gui_render_text_input(
            std::string{kChatInput}, Rect{r.x + 16.0f, r.y + r.height - 48.0f, r.width - 32.0f, 32.0f},
            std::nullopt);
        const auto [scroll, view, result] = backend.gui_render_scroll_panel(
            std::string{kChatPanel}, {}, Rect{r.x + 16.0f, r.y + 16.0f, r.width - 32.0f, r.height - 66.0f},
            Rect{0.0f, 0.0f, r.width - 44.0f, content});
        backend.begin_scissor_mode(view);
        DrawRectangleRec(Rectangle{view.x, view.y, view.width, view.height}, palette::kPanel);
        // The newest line's top: with 3 lines in 384 of content it lies at 352, the older ones at
        // 320 and 288, so a short chat sits at the bottom.
        float y = r.y + 16.0f + scroll.y + content - kChatLineHeight;
        // Walks from newest to oldest and stops at the first line wholly above the view; lines
        // below the view are still drawn, and the scissor cuts them off.
        for (auto line = chat.rbegin(); line != chat.rend() && y + kChatLineHeight >= view.y;
             ++line, y -= kChatLineHeight) {
            const ChatLine shown = chat_line(*line, names);
            backend.render_text(shown.font, shown.text, palette::kInk, r.x + 16.0f + scroll.x, y);
        }
        backend.end_scissor_mode();
        if (auto* text = std::get_if<GuiResult::TextSubmitted>(&typed.value))
            submitted = std::move(text->text);
    });
    return submitted;
}

}  // namespace quillfen
