/*
 * Turns scenario JSON into a checked Scenario and supplies the built-in ones. parse_scenario gives
 * the text to parse, which descends through rules and connections to single steps and passes down
 * a path such as "connections[1].steps[2]" for error texts. Problems travel up as exceptions, and
 * parse_scenario turns them into the returned string. Packet names are checked while reading, so
 * running a step can look up a tag without handling an unknown name; the parameters of send and
 * misbehave steps are stored unchecked until the step runs. The built-in rules go through the same
 * parser as a scenario's own.
 */
#include "scenario.hpp"

#include <set>        // allowed keys
#include <stdexcept>  // parse errors

#include "match_script.hpp"
#include "packet_names.hpp"

namespace quillfen::test_server {

namespace {

using nlohmann::json;

// The built-in answers, in the scenario format itself.
constexpr const char* kDefaultRules = R"([
  {"on": "InitRequest", "reply": [{"send": "InitResponse"}]},
  {"on": "HandshakeRequest", "reply": [{"send": "HandshakeResponse"}, {"send": "ServerSettings"},
                                       {"send": "OnUpdatePlayerProfile"}, {"send": "InventoryOnUpdate"}]},
  {"on": "Ping", "reply": [{"send": "Pong"}]},
  {"on": "RequestOnlineCount", "reply": [{"send": "ResponseOnlineCount"}]},
  {"on": "LeaderBoardRequest", "reply": [{"send": "LeaderBoardResponse"}]},
  {"on": "MarketRequest", "reply": [{"send": "MarketResponseCompressed"}]},
  {"on": "MarketSearchRequest", "reply": [{"send": "MarketResponseCompressed"}]},
  {"on": "MarketBuy", "reply": [{"send": "MarketBuyOk"}]},
  {"on": "MarketSell", "reply": [{"send": "MarketSellOk"}]},
  {"on": "RequestUpgradeCardChance", "reply": [{"send": "ResponseUpgradeCardChance"}]},
  {"on": "RequestUpgradeCard", "reply": [{"send": "ResponseUpgradeCardSuccess"}]},
  {"on": "GameRequest", "reply": [{"send": "GameSearching"}]},
  {"on": "GameRandomRequest", "reply": [{"send": "GameSearching"}]},
  {"on": "GameBotRequest", "reply": [{"send": "GameSearching"}]},
  {"on": "GameRandomBotRequest", "reply": [{"send": "GameSearching"}]},
  {"on": "Chat", "reply": [{"send": "Chat"}]}
])";

// Marked noreturn so that callers such as parse_step may end with it instead of returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::invalid_argument(where + ": " + what);
}

// Rejects keys outside the allowed set, so a misspelt option is an error and not a silent default.
// It does not demand that a key be present: required ones fail later in at().
void only_keys(const json& j, const std::set<std::string>& allowed, const std::string& where) {
    if (!j.is_object())
        fail(where, "must be an object");
    for (const auto& [key, value] : j.items()) {
        if (!allowed.contains(key))
            fail(where, "unknown key \"" + key + "\"");
    }
}

// A missing key or a value that is not a string throws from the JSON library, without the path in
// the text; an unknown name fails here with it.
std::string packet_name_at(const json& j, const char* key, const std::string& where) {
    const std::string name = j.at(key).get<std::string>();
    if (!packet_tag(name))
        fail(where, "unknown packet \"" + name + "\"");
    return name;
}

// A missing key gives the fallback, which is in milliseconds too. Zero is accepted, since serve_ms
// gives it a meaning of its own.
std::chrono::milliseconds millis(const json& j, const char* key, std::int64_t fallback) {
    const std::int64_t v = j.value(key, fallback);
    if (v < 0)
        throw std::invalid_argument(std::string(key) + " must not be negative");
    return std::chrono::milliseconds{v};
}

// Pairs hex digits into bytes, skipping blanks and commas wherever they stand, even inside a pair.
// For "02 0a" the digits 0 and 2 give 0 * 16 + 2 = 2, then 0 and a give 10. Empty text gives no
// bytes.
std::vector<std::uint8_t> parse_hex(const std::string& text, const std::string& where) {
    std::vector<std::uint8_t> out;
    // The first digit of a pair, or -1 when none is pending; 0 cannot mark that, being a digit
    // itself.
    int high = -1;
    for (const char c : text) {
        if (c == ' ' || c == ',' || c == '\n' || c == '\t')
            continue;
        const int v = (c >= '0' && c <= '9')   ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                               : -1;
        if (v < 0)
            fail(where, std::string("not a hex digit: ") + c);
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    // A digit still pending means the last byte is half written, as in "02 0".
    if (high >= 0)
        fail(where, "odd number of hex digits");
    return out;
}

// Every key except "send" becomes a parameter, so no key is refused here; build_reply judges them
// when the reply is sent.
step::Send parse_send(const json& j, const std::string& where) {
    step::Send s{packet_name_at(j, "send", where), json::object()};
    for (const auto& [key, value] : j.items()) {
        if (key != "send")
            s.params[key] = value;
    }
    return s;
}

// Session::misbehave tests for these same names one by one and does nothing for others, so a new
// name must be added in both places.
const std::set<std::string> kMisbehaviours = {"unknown_tag", "truncated_payload", "oversized_header",
                                              "truncated_frame", "zlib_bomb"};

// The kind of step is decided by the first known key found, in the order of the tests below. Most
// branches then refuse foreign keys; send and misbehave take them as parameters, which is why
// {"send": "Pong", "sleep_ms": 5} is a send with a parameter and not a sleep.
Step parse_step(const json& j, const std::string& where) {
    if (!j.is_object())
        fail(where, "a step must be an object");
    if (j.contains("expect")) {
        only_keys(j, {"expect", "timeout_ms"}, where);
        std::vector<std::string> names;
        const json& expected = j.at("expect");
        // A single name is wrapped in a list, so that "Ping" and ["Ping"] take the same path.
        for (const json& name : expected.is_array() ? expected : json::array({expected})) {
            const std::string text = name.get<std::string>();
            if (!packet_tag(text))
                fail(where, "unknown packet \"" + text + "\"");
            names.push_back(text);
        }
        // An empty list could never be satisfied, and the session names the first packet when the
        // wait times out.
        if (names.empty())
            fail(where, "expect names no packet");
        return step::Expect{std::move(names), millis(j, "timeout_ms", 10000)};
    }
    if (j.contains("send"))
        return parse_send(j, where);
    if (j.contains("send_hex") || j.contains("send_packet_hex")) {
        only_keys(j, {"send_hex", "send_packet_hex"}, where);
        // Both forms are read as hex alike; the flag tells the session whether to put the bytes in
        // a frame or write them raw.
        const bool framed = j.contains("send_packet_hex");
        return step::SendBytes{
            parse_hex(j.at(framed ? "send_packet_hex" : "send_hex").get<std::string>(), where), framed};
    }
    if (j.contains("misbehave")) {
        step::Misbehave m{j.at("misbehave").get<std::string>(), json::object()};
        if (!kMisbehaviours.contains(m.what))
            fail(where, "unknown misbehaviour \"" + m.what + "\"");
        for (const auto& [key, value] : j.items()) {
            if (key != "misbehave")
                m.params[key] = value;
        }
        return m;
    }
    if (j.contains("write_mode")) {
        only_keys(j, {"write_mode", "chunk", "delay_ms"}, where);
        const std::string mode = j.at("write_mode").get<std::string>();
        step::WriteMode w;
        if (mode == "normal") {
            w.kind = step::WriteMode::Kind::Normal;
        } else if (mode == "split") {
            w.kind = step::WriteMode::Kind::Split;
        } else if (mode == "batch") {
            w.kind = step::WriteMode::Kind::Batch;
        } else {
            fail(where, "unknown write mode \"" + mode + "\"");
        }
        w.chunk = j.value("chunk", std::size_t{1});
        // Split writing advances by this many bytes at a time, so zero would keep it at the first
        // byte for ever.
        if (w.chunk == 0)
            fail(where, "chunk must be at least 1");
        w.delay = millis(j, "delay_ms", 0);
        return w;
    }
    // The key's presence selects the step; its value is not read. The same holds for "close".
    if (j.contains("flush")) {
        only_keys(j, {"flush"}, where);
        return step::Flush{};
    }
    if (j.contains("sleep_ms")) {
        only_keys(j, {"sleep_ms"}, where);
        return step::Sleep{millis(j, "sleep_ms", 0)};
    }
    if (j.contains("serve_ms")) {
        only_keys(j, {"serve_ms"}, where);
        return step::Serve{millis(j, "serve_ms", 0)};
    }
    if (j.contains("match")) {
        only_keys(j, {"match"}, where);
        return parse_match_options(j.at("match"), where);
    }
    if (j.contains("close")) {
        only_keys(j, {"close"}, where);
        return step::Close{};
    }
    fail(where, "unknown step " + j.dump());
}

// Keeps the list's order, which matters because the session uses the first rule that fits a
// packet. An empty reply list is allowed and silences the packet: {"on": "Ping", "reply": []}
// placed before the built-in rules leaves pings unanswered.
std::vector<Rule> parse_rules(const json& list, const std::string& where) {
    if (!list.is_array())
        fail(where, "must be a list");
    std::vector<Rule> rules;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        only_keys(list[i], {"on", "reply"}, at);
        Rule rule{packet_name_at(list[i], "on", at), {}};
        const json& reply = list[i].at("reply");
        if (!reply.is_array())
            fail(at, "reply must be a list");
        for (std::size_t k = 0; k < reply.size(); ++k) {
            const std::string rat = at + ".reply[" + std::to_string(k) + "]";
            // A rule's reply can hold send steps alone, since the session answers in the middle of
            // receiving, where a waiting step has no place.
            if (!reply[k].is_object() || !reply[k].contains("send"))
                fail(rat, "a reply is a send step");
            rule.reply.push_back(parse_send(reply[k], rat));
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

ConnectionScript parse_connection(const json& j, const std::string& where) {
    only_keys(j, {"refuse", "pause_ms", "steps", "repeat"}, where);
    ConnectionScript script;
    if (j.contains("refuse")) {
        const std::string how = j.at("refuse").get<std::string>();
        if (how == "close") {
            script.refuse = ConnectionScript::Refuse::Close;
        } else if (how == "hold") {
            script.refuse = ConnectionScript::Refuse::Hold;
        } else if (how == "pause") {
            script.refuse = ConnectionScript::Refuse::Pause;
        } else {
            fail(where, "unknown refusal \"" + how + "\"");
        }
    }
    // The pause is read for every connection but has an effect with "refuse": "pause" alone.
    script.pause = millis(j, "pause_ms", 5000);
    script.repeat = j.value("repeat", false);
    const json steps = j.value("steps", json::array());
    if (!steps.is_array())
        fail(where, "steps must be a list");
    for (std::size_t i = 0; i < steps.size(); ++i)
        script.steps.push_back(parse_step(steps[i], where + ".steps[" + std::to_string(i) + "]"));
    return script;
}

// Builds the parts in an order that carries meaning: the scenario's own rules go in first and the
// built-in ones are appended, so an own rule for the same packet wins.
Scenario parse(const json& j) {
    only_keys(j, {"default_rules", "rules", "max_connections", "connections", "steps", "auth", "inventory"},
              "scenario");
    Scenario s;
    if (j.contains("rules"))
        s.rules = parse_rules(j.at("rules"), "rules");
    if (j.value("default_rules", true)) {
        for (Rule& r : default_rules())
            s.rules.push_back(std::move(r));
    }
    s.max_connections = j.value("max_connections", std::uint64_t{0});
    if (j.contains("auth"))
        s.auth = parse_authentication(j.at("auth"));
    if (j.contains("inventory"))
        s.inventory = parse_inventory_script(j.at("inventory"), "inventory");
    // Both keys would fill the same connection list, so giving the two together is refused before
    // either is read.
    if (j.contains("steps") && j.contains("connections"))
        fail("scenario", "give either steps or connections");
    // Wrapped as an ordinary connection object to reuse its parser. It repeats because script_for
    // hands the last script to later connections; its own repeat flag stays false, so within one
    // connection the steps run once.
    if (j.contains("steps"))
        s.connections.push_back(parse_connection(json{{"steps", j.at("steps")}}, "steps"));
    if (j.contains("connections")) {
        const json& list = j.at("connections");
        if (!list.is_array())
            fail("connections", "must be a list");
        for (std::size_t i = 0; i < list.size(); ++i)
            s.connections.push_back(parse_connection(list[i], "connections[" + std::to_string(i) + "]"));
    }
    return s;
}

}  // namespace

// With two scripts, connections 0 and 1 get their own and connection 5 gets min(5, 1) = 1, the
// last. The reference points into this scenario, or to the static empty script.
const ConnectionScript& Scenario::script_for(std::uint64_t n) const {
    static const ConnectionScript none;
    // Needed before the subtraction below, which would wrap around for an empty list. The empty
    // script has no steps and no refusal, so the connection just answers by the rules.
    if (connections.empty())
        return none;
    return connections[std::min<std::uint64_t>(n, connections.size() - 1)];
}

// Parsed anew at each call, so the caller owns the list and may move rules out of it, as parse
// does.
std::vector<Rule> default_rules() {
    return parse_rules(json::parse(kDefaultRules), "default rules");
}

Scenario default_scenario() {
    Scenario s;
    s.rules = default_rules();
    return s;
}

// Switches default_rules off because the built-in rules are written out in full; reading the text
// back would otherwise append them a second time.
std::string default_scenario_json() {
    return json{{"default_rules", false}, {"rules", json::parse(kDefaultRules)}}.dump(2);
}

// The two market rules come before the built-in ones and so replace their answers. The search wait
// lasts 86400000 ms, which is 24 hours, because a wait that times out closes the connection. With
// "repeat" the script returns to that wait after each match.
std::string play_scenario_json() {
    return R"({
  "rules": [
    {"on": "MarketRequest", "reply": [{"send": "MarketResponseCompressed", "full_pages": 1, "last_page": 7}]},
    {"on": "MarketSearchRequest", "reply": [{"send": "MarketResponseCompressed", "full_pages": 1, "last_page": 7}]}
  ],
  "inventory": {"chance": 37.5, "upgrades": ["success", "fail"], "craft": true},
  "connections": [{"repeat": true, "steps": [
    {"expect": ["GameRequest", "GameRandomRequest", "GameBotRequest", "GameRandomBotRequest"],
     "timeout_ms": 86400000},
    {"match": {"id": "play", "delay_ms": 1500}}
  ]}]
})";
}

// Catches the JSON library's syntax and type errors along with those thrown here, so a caller gets
// either a complete scenario or a text, never a half-filled one.
std::variant<Scenario, std::string> parse_scenario(const std::string& text) {
    try {
        return parse(json::parse(text));
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

}  // namespace quillfen::test_server
