// game_found_message: the server found a match; the bid phase starts.
//
// Fields in wire order: `id` (the match), `profiles` (the players' public profiles by
// player id, encoded in the map's order) and `bid_timeout` (the bid phase in seconds).
#pragma once

#include <cstdint>  // the time-out
#include <map>      // the profiles

#include "model/id.hpp"
#include "model/player_public_profile.hpp"
#include "wire/fields.hpp"

namespace quillfen {

struct GameFoundMessage {
    Id id;
    std::map<Id, PlayerPublicProfile> profiles;
    std::int64_t bid_timeout = 0;
    bool operator==(const GameFoundMessage&) const = default;
    QUILLFEN_FIELDS(GameFoundMessage, id, profiles, bid_timeout)
};

}  // namespace quillfen
