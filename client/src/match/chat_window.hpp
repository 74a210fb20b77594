// chat_window: the match's chat "pvp_chat": a collapsible window docked at the right edge,
// starting collapsed to its title "Chat"; expanded, the lines of the match in a scroll
// panel, newest at the bottom, over a one-line input that sends with Enter. The window
// adds no line itself: a sent line shows once the server's Chat comes back. The window and
// its input share the id "pvp_chat" (windows and inputs live in separate maps).
#pragma once

#include <cstddef>   // line counts
#include <deque>     // the lines
#include <optional>  // profiles, a submitted text
#include <string>    // texts

#include "match/match_windows.hpp"          // the ids
#include "messages/chat_message.hpp"        // the lines
#include "model/player_public_profile.hpp"  // names and the own id
#include "toolkit/point.hpp"                // the screen

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The input shares the window's id.
inline constexpr std::string_view kChatInput = kChatWindow;
// The pid of the server's own lines, shown without a name.
inline constexpr const char* kChatSystemPid = "sys";
inline constexpr float kChatLineHeight = 32.0f;
inline constexpr float kChatMinContent = 384.0f;

// Who the lines are from, for their prefixes.
struct ChatNames {
    std::string own_id;
    std::string own_name = "Player";
    std::string other_name = "Unknown";
};

// One line as drawn: its text and typeface.
struct ChatLine {
    std::string text;
    std::string font;

    friend bool operator==(const ChatLine&, const ChatLine&) = default;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The panel's content height for so many lines: 32 each, at least 384.
float chat_content_height(std::size_t lines);

// The prefixes: both profiles' ids and names when both are known, else "", "Player", "Unknown".
ChatNames chat_names(const std::optional<PlayerPublicProfile>& own,
                     const std::optional<PlayerPublicProfile>& other);

// A "sys" line bare in "play-20"; any other "[name]: text" in "play-22".
ChatLine chat_line(const ChatMessage& message, const ChatNames& names);

// Creates the window when it is not open (collapsed, at (W - 100, 100), 700 x 400) and
// then scrolls a panel left from an earlier match to the end of lines lines.
void open_chat_window(RlBackend& backend, std::size_t lines);

// True while the window exists and is collapsed to its title.
bool chat_collapsed(const RlBackend& backend);

// Draws the window for the frame; the text submitted with Enter, if any.
std::optional<std::string> render_chat_window(RlBackend& backend, const std::deque<ChatMessage>& chat,
                                              const ChatNames& names);

}  // namespace quillfen
