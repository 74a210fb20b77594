// match_messages: what each match packet from the server does to the match state: the
// found match (bid clock, profiles), its start (bank, hero, ids, coins), each round's
// deal, turns, passes, bids, round results, chat lines, the final result with its
// rewards, and the board's mutations (board_mutations). Packets of other kinds change
// nothing. Out of order packets (a round start before the match start) are logged and
// skipped; nothing the server sends stops the client.
// Main thread only, with the match state locked by the caller for one packet; closes the
// match windows and moves the chat panel through the backend.
#pragma once

#include <chrono>  // the time span

#include "match/match_frame.hpp"  // App, coins, geometry, sounds
#include "match/pvp_state.hpp"    // the state changed
#include "messages/packet.hpp"    // the packets

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Coins flying to the bank when a match starts, and their flight.
inline constexpr int kStartCoins = 15;
inline constexpr float kCoinMinTime = 1.2f;
inline constexpr float kCoinMaxTime = 1.5f;
// The opponent's id when it is a bot.
inline constexpr std::string_view kBotId = "xxxxxx";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Applies one packet to the state (which the caller holds locked).
void apply_match_packet(PvpState& state, const Packet& packet, MatchFrame& frame);

// The server's bid time-out in seconds as a time span, held inside its range.
std::chrono::nanoseconds bid_timeout_span(std::int64_t seconds);

}  // namespace quillfen
