// authentication: the test server's login check, switched on by a scenario's "auth":
//
//   "auth": {"pid": "tester", "key": "tester-key", "error": "Wrong player id or key"}
//
// (every member optional; pid and key default to the served profile's). A HandshakeRequest
// with that pid and key is answered by the rules as usual (the login); one without a name
// (the client's own handshake at connection) is otherwise asked to log in with
// HandshakeAuthRequired; one with a name (the login window's) is refused with
// HandshakeRequestError carrying the error text.
#pragma once

#include <optional>  // the scenario's members
#include <string>    // ids, keys, texts

#include <nlohmann/json.hpp>  // the scenario's "auth"

#include "messages/handshake_message.hpp"
#include "model/player_profile.hpp"

namespace quillfen::test_server {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Authentication {
    std::optional<std::string> pid;  // the served profile's id when absent
    std::optional<std::string> key;  // the served profile's key when absent
    std::string error = "Wrong player id or key";
};

// What a handshake gets.
enum class AuthVerdict { Accept, AskForLogin, Refuse };

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The "auth" object of a scenario; throws std::invalid_argument naming a bad member.
Authentication parse_authentication(const nlohmann::json& j);

// The verdict on a handshake against the expected pid and key (the profile's by default).
AuthVerdict judge_handshake(const Authentication& auth, const PlayerProfile& profile,
                            const HandshakeMessage& handshake);

}  // namespace quillfen::test_server
