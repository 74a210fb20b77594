// player_profile: the local player's own profile, as the server sends it.
//
// Fields in wire order: `id`, `gold`, `last_poor_bonus`, `is_fresh`, `public` (the public
// part, encoded in place), `key`. The member for `public` is `public_` (a C++ keyword);
// its text form keeps the name "public". The key prints as the login-key marker.
#pragma once

#include <cstdint>      // gold
#include <string_view>  // the record's name
#include <tuple>        // the field list

#include "model/id.hpp"
#include "model/login_key.hpp"
#include "model/player_public_profile.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct PlayerProfile {
    Id id;
    std::int64_t gold = 0;
    std::int64_t last_poor_bonus = 0;
    bool is_fresh = false;
    PlayerPublicProfile public_;
    LoginKey key;

    bool operator==(const PlayerProfile&) const = default;

    // Written out by hand: the field "public" cannot be a member's name.
    static constexpr std::string_view wire_name = "PlayerProfile";
    static constexpr bool wire_tuple = false;
    static constexpr auto wire_fields() {
        return std::make_tuple(
            wire::field("id", &PlayerProfile::id), wire::field("gold", &PlayerProfile::gold),
            wire::field("last_poor_bonus", &PlayerProfile::last_poor_bonus),
            wire::field("is_fresh", &PlayerProfile::is_fresh), wire::field("public", &PlayerProfile::public_),
            wire::field("key", &PlayerProfile::key));
    }
};

}  // namespace quillfen
