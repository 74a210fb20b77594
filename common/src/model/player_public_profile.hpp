// player_public_profile: what other players see of a player.
//
// Fields in wire order: `id`, `name`, `rating`, `games`, `wins`, `loses`. Text form: the
// record form.
#pragma once

#include <cstdint>  // numbers
#include <string>   // the name

#include "model/id.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct PlayerPublicProfile {
    Id id;
    std::string name;
    std::int64_t rating = 0;
    std::uint64_t games = 0;
    std::uint64_t wins = 0;
    std::uint64_t loses = 0;

    bool operator==(const PlayerPublicProfile&) const = default;

    QUILLFEN_FIELDS(PlayerPublicProfile, id, name, rating, games, wins, loses)
};

}  // namespace quillfen
