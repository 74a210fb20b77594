// match_script: one whole scripted match, for the client's end-to-end tests of the match.
//
// A scenario step {"match": {...}} unfolds into the steps of a match between the world's
// player and "rival": found, the answer to the bid, the start with the player's hero, a
// round start, mutations from both sides, next turns, passes, the round end, a second
// round, and the finish with rewards. With "wait_for_client" (default true) each answer
// waits for the client's packet (GamePlayerPlaceBid, GamePlayCard, GamePlayPass), else it
// follows "delay_ms" (default 300) after the previous push. "bad_frame": true sends, after
// the first mutation list, a frame whose mutation index no side knows, followed at once by
// a good frame (NewBank 77). "rounds" (1 or 2, default 2) cuts the match after a round.
// The answers to a played card are the reply GameStateMutation {"answer": "play" |
// "play_swap"}, built from the card the client named (or the first hand card), so a test
// driving real input sees its own card revealed. Chat lines are echoed by a built-in rule.
#pragma once

#include <chrono>    // delays
#include <optional>  // replies this module does not build
#include <string>    // ids
#include <vector>    // steps and packets

#include <nlohmann/json.hpp>  // options

#include "catalogue.hpp"
#include "messages/packet.hpp"
#include "replies.hpp"
#include "scenario.hpp"

namespace quillfen::test_server {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The options of a scripted match are its scenario step.
using MatchOptions = step::Match;

// The opponent of every scripted match.
inline constexpr const char* kRivalId = "rival";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Reads the options of a "match" step; throws std::invalid_argument naming the fault.
MatchOptions parse_match_options(const nlohmann::json& j, const std::string& where);

// The steps of one scripted match against the world.
std::vector<Step> match_steps(const Catalogue& world, const MatchOptions& options);

// The match's packets a reply names (GameStateMutation with "answer", Chat echoing the
// request); none for every other reply.
std::optional<Packet> build_match_reply(std::string_view name, const nlohmann::json& params,
                                        const ReplyContext& context);

// The frame of a GameStateMutation whose one mutation has an index no side knows.
std::vector<std::uint8_t> bad_mutation_frame();

}  // namespace quillfen::test_server
