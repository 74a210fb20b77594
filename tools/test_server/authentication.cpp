/*
 * Turns a scenario's "auth" object into optional expected credentials, then judges each handshake
 * against them, with the served profile filling any gap.
 */
#include "authentication.hpp"

#include <stdexcept>  // bad members

namespace quillfen::test_server {

namespace {

std::optional<std::string> text_member(const nlohmann::json& j, const char* key) {
    // An absent member gives nullopt; a JSON null is present but no string, so it throws.
    if (!j.contains(key))
        return std::nullopt;
    if (!j.at(key).is_string())
        throw std::invalid_argument(std::string("auth: ") + key + " must be a text");
    return j.at(key).get<std::string>();
}

}  // namespace

Authentication parse_authentication(const nlohmann::json& j) {
    if (!j.is_object())
        throw std::invalid_argument("auth: must be an object");
    for (const auto& [key, value] : j.items()) {
        if (key != "pid" && key != "key" && key != "error")
            throw std::invalid_argument("auth: unknown key \"" + key + "\"");
    }
    Authentication auth;
    auth.pid = text_member(j, "pid");
    auth.key = text_member(j, "key");
    // Assigned only when present, so the default error text survives an absent member.
    if (auto error = text_member(j, "error"))
        auth.error = std::move(*error);
    return auth;
}

AuthVerdict judge_handshake(const Authentication& auth, const PlayerProfile& profile,
                            const HandshakeMessage& handshake) {
    const std::string& pid = auth.pid ? *auth.pid : profile.id.text;
    const std::string& key = auth.key ? *auth.key : profile.key.reveal();
    // Both pid and key must be present and equal; one match alone is not enough.
    if (handshake.pid && handshake.pid->text == pid && handshake.key && handshake.key->reveal() == key)
        return AuthVerdict::Accept;
    // Reached even with a wrong pid or key: only the name decides here.
    return handshake.name ? AuthVerdict::Refuse : AuthVerdict::AskForLogin;
}

}  // namespace quillfen::test_server
