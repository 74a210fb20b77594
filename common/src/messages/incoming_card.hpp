// incoming_card: what the player plays in a match.
//
// A tagged variant whose index is its wire index: a hand card or the hero card by its id
// in the match, or a penalty card. Text form Card(Id("c1")), PenaltyCard.
#pragma once

#include <variant>  // the variant

#include "model/id.hpp"
#include "wire/fields.hpp"

namespace quillfen {

namespace incoming_card {

// A hand card, by its id in the match.
struct Card {
    Id id;
    bool operator==(const Card&) const = default;
    QUILLFEN_TUPLE_FIELDS(Card, id)
};

// The hero card, by its id in the match.
struct HeroCard {
    Id id;
    bool operator==(const HeroCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(HeroCard, id)
};

// A penalty card.
struct PenaltyCard {
    bool operator==(const PenaltyCard&) const = default;
    QUILLFEN_UNIT(PenaltyCard)
};

}  // namespace incoming_card

struct IncomingCard : std::variant<incoming_card::Card, incoming_card::HeroCard, incoming_card::PenaltyCard> {
    QUILLFEN_VARIANT(IncomingCard)
};

}  // namespace quillfen
