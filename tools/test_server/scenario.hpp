// scenario: the script the test server follows, read from JSON.
//
//   {
//     "default_rules": true,            // keep the built-in answers (default true)
//     "rules": [ {"on": "Ping", "reply": [{"send": "Pong"}]} ],   // before the built-in ones
//     "max_connections": 0,             // stop after this many connections (0: never)
//     "auth": {"pid": "tester", "key": "tester-key"},   // check logins (authentication.hpp)
//     "inventory": {"chance": 37.5, "upgrades": ["success", "fail"], "craft": true},
//                                       // the inventory's answers (inventory_script.hpp)
//     "connections": [                  // one script per connection; the last one repeats
//       {"refuse": "close"},            // accept and close at once
//       {"repeat": false, "steps": [      // "repeat": start again after the last step
//          {"expect": "InitRequest", "timeout_ms": 5000},
//          {"expect": ["GameRequest", "GameBotRequest"]},   // whichever comes first
//          {"send": "InitResponse", "assets": false},
//          {"send_packet_hex": "02 0a"},          // raw packet bytes, framed
//          {"send_hex": "00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00"},  // raw bytes
//          {"misbehave": "unknown_tag"},          // see misbehaviour.hpp
//          {"write_mode": "split", "chunk": 3, "delay_ms": 20},  // or "batch", "normal"
//          {"flush": true},                       // write the batched frames in one write
//          {"sleep_ms": 100},                     // answers rules meanwhile
//          {"serve_ms": 1000},                    // answers rules for a while (0: until the end)
//          {"match": {"wait_for_client": false}},   // a whole match (match_script.hpp)
//          {"close": true}
//       ]}
//     ]
//   }
// "steps" alone at the top level is one connection script that repeats. A connection
// may "refuse": "close" (accept, close at once), "hold" (accept, never read nor write
// until the client leaves) or "pause" (close, and stop listening for "pause_ms" so that
// attempts are refused). After its last step a connection answers by the rules until the
// client closes it. Every packet that no "expect" step takes is answered by the first
// rule whose "on" names its variant. An unknown key, step or packet name is an error.
// Misbehaviours: "unknown_tag", "truncated_payload", "oversized_header" {"body"},
// "truncated_frame" (then closes), "zlib_bomb" {"packet": "inventory" | "market",
// "inflated_mib" (default 256)}.
#pragma once

#include <chrono>    // durations
#include <cstdint>   // bytes and counts
#include <optional>  // the login check
#include <string>    // names and errors
#include <variant>   // steps, parse results
#include <vector>    // lists

#include <nlohmann/json.hpp>  // step parameters

#include "authentication.hpp"
#include "inventory_script.hpp"

namespace quillfen::test_server {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

namespace step {

// Waits for a packet of one of these variants, answering others by the rules.
struct Expect {
    std::vector<std::string> packets;
    std::chrono::milliseconds timeout{10000};
};
// Sends a named reply (replies.hpp) with its parameters.
struct Send {
    std::string packet;
    nlohmann::json params;
};
// Writes bytes: as they are (framed false) or as one packet inside a frame.
struct SendBytes {
    std::vector<std::uint8_t> bytes;
    bool framed = false;
};
// Sends broken bytes on purpose.
struct Misbehave {
    std::string what;
    nlohmann::json params;
};
// How the following frames are written.
struct WriteMode {
    enum class Kind { Normal, Split, Batch } kind = Kind::Normal;
    std::size_t chunk = 1;
    std::chrono::milliseconds delay{0};
};
// Writes the batched frames in one write.
struct Flush {};
// Waits, answering by the rules.
struct Sleep {
    std::chrono::milliseconds duration{0};
};
// Answers by the rules for a while, or until the client leaves (zero).
struct Serve {
    std::chrono::milliseconds duration{0};
};
// Closes the connection.
struct Close {};
// Plays one scripted match (match_script.hpp).
struct Match {
    std::string id = "match1";
    std::chrono::milliseconds delay{300};
    bool wait_for_client = true;
    bool bad_frame = false;
    int rounds = 2;
};

}  // namespace step

using Step = std::variant<step::Expect, step::Send, step::SendBytes, step::Misbehave, step::WriteMode,
                          step::Flush, step::Sleep, step::Serve, step::Close, step::Match>;

// An automatic answer: every packet of the variant `on` is answered with `reply`.
struct Rule {
    std::string on;
    std::vector<step::Send> reply;
};

// What one connection does.
struct ConnectionScript {
    enum class Refuse { No, Close, Hold, Pause } refuse = Refuse::No;
    std::chrono::milliseconds pause{0};
    std::vector<Step> steps;
    bool repeat = false;  // after the last step, start again from the first
};

struct Scenario {
    std::vector<Rule> rules;  // the scenario's own, then (unless switched off) the built-in ones
    std::vector<ConnectionScript> connections;  // empty: every connection only answers rules
    std::uint64_t max_connections = 0;
    std::optional<Authentication> auth;        // none: every handshake is answered by the rules
    std::optional<InventoryScript> inventory;  // none: the inventory's requests by the rules

    // The script of connection number n (from 0): its own, or the last one, or none.
    const ConnectionScript& script_for(std::uint64_t n) const;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The built-in answers: login (InitRequest, HandshakeRequest), pings, online count,
// leader board, market, upgrade and match search requests.
std::vector<Rule> default_rules();

// The default scenario: no steps, the built-in answers only; it logs the client in.
Scenario default_scenario();

// The default scenario as JSON text, as --print-default-scenario shows it.
std::string default_scenario_json();

// The scenario to try the whole client by hand (--play): the built-in answers, full and
// short market pages, an inventory that answers upgrades (success, then failure) and
// crafts, and on every connection a match against the scripted opponent after each
// search, as many times as the player asks.
std::string play_scenario_json();

// Reads a scenario from JSON text; the error text names the step or key at fault.
std::variant<Scenario, std::string> parse_scenario(const std::string& text);

}  // namespace quillfen::test_server
