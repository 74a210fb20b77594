// match_frame: what applying the server's match messages uses of the frame besides the
// match state: App (notices, effects, inventory), the coin list, the board's geometry
// and the sound player. The match scene builds one per drain; tests build their own.
#pragma once

#include <functional>   // the sound player
#include <string_view>  // sound names
#include <vector>       // coins

#include "lib/guarded.hpp"         // the coin list's lock
#include "match/board_layout.hpp"  // screen size and mouse
#include "match/coin_sprite.hpp"   // coins

namespace quillfen {

class App;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Plays the named sound at the volume.
using SoundPlayer = std::function<void(std::string_view name, float volume)>;

// Target of the match's records.
inline constexpr std::string_view kPvpTarget = "client::scene::pvp";

struct MatchFrame {
    App& app;
    Guarded<std::vector<CoinSprite>>& coins;
    BoardGeometry geometry;
    SoundPlayer sound;
};

}  // namespace quillfen
