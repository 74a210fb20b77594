// match_windows: the ids of the match scene's windows and of its chat panel, in one
// place for the windows that open them and the match messages that close them.
#pragma once

#include <array>        // the list
#include <string_view>  // ids

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr std::string_view kBidWindow = "pvp_bid";
inline constexpr std::string_view kChatWindow = "pvp_chat";
inline constexpr std::string_view kRoundWindow = "pvp_round";
inline constexpr std::string_view kDoneWindow = "pvp_done";
inline constexpr std::string_view kRoundAbilityWindow = "pvp_round_ability";
// The chat window's scroll panel.
inline constexpr std::string_view kChatPanel = "pvp_chat_panel";

// Every window of a match: a new match closes those the previous one left open.
inline constexpr std::array<std::string_view, 5> kMatchWindows{kBidWindow, kChatWindow, kRoundWindow,
                                                               kDoneWindow, kRoundAbilityWindow};

}  // namespace quillfen
