// chat_message: one line of a match's chat, sent by both sides.
//
// Fields in wire order: `pid` (the writer), `ts` (milliseconds since 1970-01-01 UTC; the
// client stamps its own lines when sending) and `text`.
#pragma once

#include <cstdint>  // the time stamp
#include <string>   // the line

#include "model/id.hpp"
#include "wire/fields.hpp"

namespace quillfen {

struct ChatMessage {
    Id pid;
    std::int64_t ts = 0;
    std::string text;
    bool operator==(const ChatMessage&) const = default;
    QUILLFEN_FIELDS(ChatMessage, pid, ts, text)
};

}  // namespace quillfen
