// notice: Notice, an announcement left on App::notices (a first-in first-out queue) by the
// connection (server titles), the match scene (turns, results) and any screen whose
// request could not be sent. App::update turns each one into a TitleLabel.
#pragma once

#include <string>       // the text
#include <string_view>  // the notice of what was not sent

#include "messages/server_messages.hpp"  // Danger or Info

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Notice {
    ServerMessageType kind = ServerMessageType::Info;
    std::string text;
};

// The text of the Danger notice a screen shows when what the player did could not be sent.
inline constexpr std::string_view kNotSentNotice = "Not connected to the server";

inline Notice not_sent_notice() {
    return Notice{ServerMessageType::Danger, std::string(kNotSentNotice)};
}

}  // namespace quillfen
