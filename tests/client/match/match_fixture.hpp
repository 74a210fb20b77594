// match_fixture: the client's services with a match board between "me" and "you", a
// sound recorder, and the MatchFrame the match's messages and mutations are applied with.
#pragma once

#include <string>   // sound names
#include <utility>  // (name, volume) pairs
#include <vector>   // recorded sounds

#include "core/app/app.hpp"
#include "match/match_frame.hpp"
#include "match/pvp_scene.hpp"
#include "match/pvp_state.hpp"
#include "network/client_services.hpp"

namespace quillfen::testing {

inline const Id kMe{"me"};
inline const Id kYou{"you"};
inline const BoardGeometry kMatchScreen{{1600, 900}, {400, 500}};

inline Location deck_of(const Id& p) {
    return Location{location::Deck{p}};
}
inline Location hand_of(const Id& p) {
    return Location{location::Hand{p}};
}
inline Location row_of(const Id& p) {
    return Location{location::Row{p}};
}

// A face-up card of the catalogue kind `key` under the match id.
inline RenderCard board_card(const std::string& id, const std::string& key = "fire_imp") {
    Card face;
    face.id = key;
    face.attack = 3;
    face.debuff = 1;
    RenderCard card{Id{id}, face};
    card.scale = 0.5f;
    return card;
}

struct MatchFixture {
    MatchFixture() {
        state.table.player.id = kMe;
        state.table.enemy.id = kYou;
    }

    std::vector<std::string> sound_names() const {
        std::vector<std::string> out;
        for (const auto& [name, volume] : sounds)
            out.push_back(name);
        return out;
    }

    ClientServices client;
    PvpState state;
    Guarded<std::vector<CoinSprite>> coins;
    std::vector<std::pair<std::string, float>> sounds;
    MatchFrame frame{*client.app, coins, kMatchScreen, [this](std::string_view name, float volume) {
                         sounds.emplace_back(std::string(name), volume);
                     }};
};

}  // namespace quillfen::testing
