// game_messages: the turn and start messages of a match.
//
// GamePlayerBidMessage (client: the bid for the bank), GameNextTurnMessage (server: whose
// turn it is and when it ends, in milliseconds since 1970-01-01 UTC) and
// GameStartedMessage (server: the board's players, bank, round ability and the player's
// hero). Fields are in wire order; a nested record is encoded in place.
#pragma once

#include <cstdint>   // numbers
#include <optional>  // the hero
#include <utility>   // the hero pair

#include "model/card.hpp"
#include "model/id.hpp"
#include "model/round_ability.hpp"
#include "wire/fields.hpp"

namespace quillfen {

struct GamePlayerBidMessage {
    Id id;  // the match
    std::int64_t bid = 0;
    bool operator==(const GamePlayerBidMessage&) const = default;
    QUILLFEN_FIELDS(GamePlayerBidMessage, id, bid)
};

struct GameNextTurnMessage {
    Id pid;  // the player whose turn it is
    std::int64_t move_end = 0;
    bool operator==(const GameNextTurnMessage&) const = default;
    QUILLFEN_FIELDS(GameNextTurnMessage, pid, move_end)
};

struct GameStartedMessage {
    Id id;  // the match
    GameNextTurnMessage turn;
    std::int64_t bank = 0;
    Id enemy_id;
    Id player_id;
    RoundAbility round_ability;
    std::optional<std::pair<Id, Card>> player_hero;  // the hero's id in the match and its card
    bool operator==(const GameStartedMessage&) const = default;
    QUILLFEN_FIELDS(GameStartedMessage, id, turn, bank, enemy_id, player_id, round_ability, player_hero)
};

}  // namespace quillfen
