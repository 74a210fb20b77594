// game_mutation: one change of the match board, as the server decides it.
//
// A tagged variant whose index is its wire index; a GameStateMutation packet carries a
// list of them, applied in order. Text form NewBank(120), MoveCard(Id("c"), Void).
#pragma once

#include <cstdint>  // the bank
#include <variant>  // the variant

#include "messages/change_card.hpp"
#include "model/card.hpp"
#include "model/id.hpp"
#include "model/location.hpp"
#include "wire/fields.hpp"

namespace quillfen {

namespace mutation {

// Changes a card in a hand.
struct ChangeHandCard {
    Id card;
    ChangeCard change;
    bool operator==(const ChangeHandCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChangeHandCard, card, change)
};

// Changes a played card.
struct ChangePlayedCard {
    Id card;
    ChangeCard change;
    bool operator==(const ChangePlayedCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(ChangePlayedCard, card, change)
};

// Moves a card to the location.
struct MoveCard {
    Id card;
    Location to;
    bool operator==(const MoveCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(MoveCard, card, to)
};

// Moves a card to the location and shows its face.
struct MoveCardReveal {
    Id card;
    Card face;
    Location to;
    bool operator==(const MoveCardReveal&) const = default;
    QUILLFEN_TUPLE_FIELDS(MoveCardReveal, card, face, to)
};

// Removes a card from the board.
struct DestroyCard {
    Id card;
    bool operator==(const DestroyCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(DestroyCard, card)
};

// Puts a new card on the board, coming from `from`.
struct SpawnCard {
    Id card;
    Card face;
    Location to;
    Location from;
    bool operator==(const SpawnCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(SpawnCard, card, face, to, from)
};

// Swaps two played cards.
struct SwapPlayedCard {
    Id first;
    Id second;
    bool operator==(const SwapPlayedCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(SwapPlayedCard, first, second)
};

// The bank's new value.
struct NewBank {
    std::int64_t bank = 0;
    bool operator==(const NewBank&) const = default;
    QUILLFEN_TUPLE_FIELDS(NewBank, bank)
};

// An effect about to apply: from the first card to the second, with the card it comes from.
struct ApplyEffectNext {
    Id from;
    Id to;
    Card card;
    bool operator==(const ApplyEffectNext&) const = default;
    QUILLFEN_TUPLE_FIELDS(ApplyEffectNext, from, to, card)
};

}  // namespace mutation

struct GameMutation : std::variant<mutation::ChangeHandCard, mutation::ChangePlayedCard, mutation::MoveCard,
                                   mutation::MoveCardReveal, mutation::DestroyCard, mutation::SpawnCard,
                                   mutation::SwapPlayedCard, mutation::NewBank, mutation::ApplyEffectNext> {
    QUILLFEN_VARIANT(GameMutation)
};

}  // namespace quillfen
