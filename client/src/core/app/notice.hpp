// notice: Notice, an announcement left on App::notices (a first-in first-out queue) by the
// connection (server titles) and the match scene (turns, results). App::update turns each
// one into a TitleLabel.
// Depends on: messages/server_messages (ServerMessageType).
#pragma once

#include <string>  // the text

#include "messages/server_messages.hpp"  // Danger or Info

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Notice {
    ServerMessageType kind = ServerMessageType::Info;
    std::string text;
};

}  // namespace quillfen
