// pvp_state: the match scene's record of the match in progress (PvpState) with its board
// (Table), the phase of a match (GamePhase) and the turn clock (CurrentMove). Every read
// or write of it holds the match scene's state lock.
#pragma once

#include <chrono>    // clocks
#include <cstddef>   // byte counts
#include <cstdint>   // numbers
#include <deque>     // the chat
#include <optional>  // optional parts
#include <vector>    // results and items

#include "game/game_result.hpp"
#include "match/table.hpp"
#include "messages/chat_message.hpp"
#include "messages/game_messages.hpp"
#include "model/craft_item_stack.hpp"
#include "model/id.hpp"
#include "model/player_public_profile.hpp"
#include "model/round_ability.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The phase of a match; the text form is the name.
enum class GamePhase : std::uint8_t { GameBidPhase = 0, GameInProgress = 1, GameFinished = 2 };
QUILLFEN_ENUM(GamePhase, GameBidPhase, GameInProgress, GameFinished)

// Whose turn it is and the turn clock.
struct CurrentMove {
    Id pid;
    // The turn's end as the server sent it.
    std::int64_t move_end = 0;
    // Local UTC milliseconds at which the turn message was applied.
    std::int64_t started_ms = 0;

    // Takes the message's player and turn end; started_ms becomes the UTC clock now.
    void update(const GameNextTurnMessage& message);
};

// Most chat lines a match keeps; the oldest is dropped beyond it.
inline constexpr std::uint64_t kChatLimit = 500;
// Most bytes a chat line keeps of its text, and of its sender's id; the rest is cut at a
// character boundary, so the chat holds at most about 300 KiB whatever the server sends.
inline constexpr std::size_t kChatTextLimit = 512;
inline constexpr std::size_t kChatPidLimit = 64;

struct PvpState {
    std::optional<Id> game_id;
    Table table;
    CurrentMove current_move{Id::random(), 0, 0};
    std::vector<GameResult> round_results;
    std::optional<RoundAbility> round_ability;
    std::deque<ChatMessage> chat;
    std::optional<std::vector<CraftItemStack>> won_items;
    std::optional<PlayerPublicProfile> winner;
    // How the finished match ended: the one source of its notice and its final window.
    std::optional<GameResult> result;
    std::uint64_t chat_limit = kChatLimit;
    // Meaningful only while won_items is set.
    std::int64_t gold_won = 0;
    std::int64_t bank = 0;
    std::chrono::nanoseconds bid_timeout{0};
    // The local player's bid; 0 = none yet.
    std::int64_t bid = 0;
    std::int64_t rating_change = 0;
    std::chrono::system_clock::time_point bid_started{};
    // The current round, counted from 1.
    std::uint32_t round = 0;
    std::optional<std::chrono::system_clock::time_point> round_started;
    bool enemy_is_bot = false;
    bool enemy_bid_placed = false;
    bool show_round_ability = true;
    bool round_ended = false;
    GamePhase phase = GamePhase::GameBidPhase;
};

}  // namespace quillfen
