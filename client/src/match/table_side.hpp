// table_side: TableSide, one player's half of the match board: the player's id, played
// row, hand and deck, public profile, hero card and shown score.
#pragma once

#include <cstdint>   // the score
#include <optional>  // id, profile and hero before the match sets them

#include "cards/render_card.hpp"             // the hero card
#include "match/client_card_collection.hpp"  // the three zones
#include "model/id.hpp"                      // the player's id
#include "model/player_public_profile.hpp"   // the player's profile

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct TableSide {
    // None until the match start sets it.
    std::optional<Id> id;
    ClientCardCollection row;
    ClientCardCollection hand;
    ClientCardCollection deck;
    std::optional<PlayerPublicProfile> profile;
    // Only the local side's is used.
    std::optional<RenderCard> hero;
    // Recomputed every frame by the match's update; 0 at the match start.
    std::int64_t score = 0;
};

}  // namespace quillfen
