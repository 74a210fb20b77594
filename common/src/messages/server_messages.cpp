/*
 * Maps each system notice kind to a translation key or a ready English text.
 */
#include "messages/server_messages.hpp"

namespace quillfen {

std::string get_trans(ServerSystemMessageKind kind) {
    switch (kind) {
        case ServerSystemMessageKind::VersionMismatch:
            return "Invalid client version, please update";
        case ServerSystemMessageKind::DeckInvalid:
            return "error.deck_invalid";
        case ServerSystemMessageKind::NoGoldForPvp:
            return "error.no_gold_for_pvp";
        case ServerSystemMessageKind::NotEnoughGold:
            return "error.no_gold";
        case ServerSystemMessageKind::UnableToConnect:
            return "Unable to connect";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to the enum, since the
    // switch has no default.
    return "Unable to connect";
}

}  // namespace quillfen
