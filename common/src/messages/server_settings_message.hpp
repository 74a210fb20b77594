// server_settings_message: the catalogue and settings the server sends after the handshake.
//
// Fields in wire order: `cards` (the card catalogue), `craft_items` (the craft item
// definitions) and `is_admin`. Its text form shows only the number of cards,
// "(cards: 120)", since the catalogue is far too large for a log record.
#pragma once

#include <string>  // text form
#include <vector>  // the lists

#include "model/card.hpp"
#include "model/craft_item.hpp"
#include "wire/fields.hpp"
#include "wire/text_form.hpp"

namespace quillfen {

struct ServerSettingsMessage {
    std::vector<Card> cards;
    std::vector<CraftItem> craft_items;
    bool is_admin = false;
    bool operator==(const ServerSettingsMessage&) const = default;
    QUILLFEN_FIELDS(ServerSettingsMessage, cards, craft_items, is_admin)
};

}  // namespace quillfen

template <>
struct quillfen::wire::Text<quillfen::ServerSettingsMessage> {
    // "(cards: N)", whatever the items and the flag.
    static void append(std::string& out, const quillfen::ServerSettingsMessage& settings) {
        out += "(cards: ";
        out += std::to_string(settings.cards.size());
        out += ')';
    }
};
