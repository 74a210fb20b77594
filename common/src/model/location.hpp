// location: where a card lies during a match.
//
// A tagged variant whose index is its wire index: Deck, Hand and Row of the player with
// the id, Void (no zone of the board) and Mouse (held by the pointer). Text form
// Hand(Id("ab")), Void.
#pragma once

#include <variant>  // the variant

#include "model/id.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

namespace location {

// In the deck of the player.
struct Deck {
    Id player;
    bool operator==(const Deck&) const = default;
    QUILLFEN_TUPLE_FIELDS(Deck, player)
};

// In the hand of the player.
struct Hand {
    Id player;
    bool operator==(const Hand&) const = default;
    QUILLFEN_TUPLE_FIELDS(Hand, player)
};

// In the played row of the player.
struct Row {
    Id player;
    bool operator==(const Row&) const = default;
    QUILLFEN_TUPLE_FIELDS(Row, player)
};

// In no zone of the board; nothing can be added there.
struct Void {
    bool operator==(const Void&) const = default;
    QUILLFEN_UNIT(Void)
};

// Held by the mouse pointer.
struct Mouse {
    bool operator==(const Mouse&) const = default;
    QUILLFEN_UNIT(Mouse)
};

}  // namespace location

struct Location
    : std::variant<location::Deck, location::Hand, location::Row, location::Void, location::Mouse> {
    QUILLFEN_VARIANT(Location)
};

}  // namespace quillfen
