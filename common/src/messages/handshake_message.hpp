// handshake_message: who the client is, sent after the init request and from the login window.
//
// Fields in wire order, each optional: `pid`, `key` (the login key the server issued) and
// `name`. The key is a LoginKey, so the text form shows Some(<marker>) for a present key
// and None for an absent one, never the key itself nor its length.
#pragma once

#include <optional>  // the fields
#include <string>    // the name

#include "model/id.hpp"
#include "model/login_key.hpp"
#include "wire/fields.hpp"

namespace quillfen {

struct HandshakeMessage {
    std::optional<Id> pid;
    std::optional<LoginKey> key;
    std::optional<std::string> name;
    bool operator==(const HandshakeMessage&) const = default;
    QUILLFEN_FIELDS(HandshakeMessage, pid, key, name)
};

}  // namespace quillfen
