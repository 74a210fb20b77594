// server_messages: the kinds of the server's title and system notices.
//
// ServerMessageType colours a title notice (Danger red, Info green); ServerSystemMessageKind
// names a system notice, shown through get_trans(). Both are one byte on the wire.
#pragma once

#include <cstdint>  // underlying types
#include <string>   // the shown texts

#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

enum class ServerMessageType : std::uint8_t { Danger = 0, Info = 1 };
QUILLFEN_ENUM(ServerMessageType, Danger, Info)

enum class ServerSystemMessageKind : std::uint8_t {
    VersionMismatch = 0,
    DeckInvalid = 1,
    NoGoldForPvp = 2,
    NotEnoughGold = 3,
    UnableToConnect = 4,
};
QUILLFEN_ENUM(ServerSystemMessageKind, VersionMismatch, DeckInvalid, NoGoldForPvp, NotEnoughGold,
              UnableToConnect)

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The text shown for the kind: a translation key, or a plain text the lookup leaves as is.
std::string get_trans(ServerSystemMessageKind kind);

}  // namespace quillfen
