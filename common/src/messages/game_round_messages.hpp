// game_round_messages: the start of a round and the end of a match.
//
// GameRoundStartMessage: this player's hand and deck (full cards), the opponent's hand and
// deck (ids only) and the round's ability. GameFinishedMessage: the winner's profile when
// named, the result, the craft items won, the rating change and an amount of gold.
// Fields are in wire order.
#pragma once

#include <cstdint>   // numbers
#include <optional>  // the winner
#include <vector>    // the items

#include "game/card_collection.hpp"
#include "game/game_result.hpp"
#include "game/id_collection.hpp"
#include "model/card.hpp"
#include "model/craft_item_stack.hpp"
#include "model/player_public_profile.hpp"
#include "model/round_ability.hpp"
#include "wire/fields.hpp"

namespace quillfen {

struct GameRoundStartMessage {
    CardCollection<Card> player_hand;
    CardCollection<Card> player_deck;
    IdCollection enemy_hand;
    IdCollection enemy_deck;
    RoundAbility round_ability;
    bool operator==(const GameRoundStartMessage&) const = default;
    QUILLFEN_FIELDS(GameRoundStartMessage, player_hand, player_deck, enemy_hand, enemy_deck, round_ability)
};

struct GameFinishedMessage {
    std::optional<PlayerPublicProfile> winner;
    GameResult result;
    std::vector<CraftItemStack> items;
    std::int64_t rating_change = 0;
    std::int64_t gold = 0;
    bool operator==(const GameFinishedMessage&) const = default;
    QUILLFEN_FIELDS(GameFinishedMessage, winner, result, items, rating_change, gold)
};

}  // namespace quillfen
