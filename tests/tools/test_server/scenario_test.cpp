/*
 * Feeds JSON texts to parse_scenario and examines what comes back, a Scenario or an error string,
 * without starting a server. A valid text is followed into its rules, its connection scripts and
 * their steps, where each step is a variant read by its type. Invalid texts are matched against a
 * fragment of their error. The built-in play and default texts go through the same parser, so a
 * change to the format that forgets them fails here.
 */
#include "scenario.hpp"

#include <gtest/gtest.h>

namespace quillfen::test_server {
namespace {

TEST(Scenario, ReadsStepsRulesAndConnections) {
    auto parsed = parse_scenario(R"({"default_rules": false, "max_connections": 2,
        "rules": [{"on": "Ping", "reply": [{"send": "Pong", "time": 1}]}],
        "connections": [{"refuse": "pause", "pause_ms": 10},
                        {"steps": [{"expect": "InitRequest", "timeout_ms": 20}, {"send_packet_hex": "02 0a"},
                                   {"write_mode": "split", "chunk": 2}, {"misbehave": "zlib_bomb"},
                                   {"sleep_ms": 1}, {"close": true}]}]})");
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<std::string>(parsed);
    const Scenario& s = std::get<Scenario>(parsed);
    ASSERT_EQ(s.rules.size(), 1u);
    // The other keys of a send step are kept as JSON parameters, here the time for the Pong.
    EXPECT_EQ(s.rules[0].reply[0].params["time"], 1);
    EXPECT_EQ(s.max_connections, 2u);
    // Connections count from 0, so the first one gets the refusing script and every later one the
    // script with steps.
    EXPECT_EQ(s.script_for(0).refuse, ConnectionScript::Refuse::Pause);
    EXPECT_EQ(s.script_for(0).pause.count(), 10);
    const auto& steps = s.script_for(7).steps;  // the last script repeats
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(std::get<step::Expect>(steps[0]).timeout.count(), 20);
    // The space between the hex pairs is skipped, and send_packet_hex sets the framed mark checked
    // next.
    EXPECT_EQ(std::get<step::SendBytes>(steps[1]).bytes, (std::vector<std::uint8_t>{0x02, 0x0A}));
    EXPECT_TRUE(std::get<step::SendBytes>(steps[1]).framed);
    EXPECT_EQ(std::get<step::WriteMode>(steps[2]).chunk, 2u);
}

TEST(Scenario, ThePlayScenarioReadsAndRepeatsItsMatchAfterAnySearch) {
    auto parsed = parse_scenario(play_scenario_json());
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<std::string>(parsed);
    const Scenario& s = std::get<Scenario>(parsed);
    // Asks for the fourth connection, so the script must serve later connections as well as the
    // first.
    const ConnectionScript& script = s.script_for(3);
    EXPECT_TRUE(script.repeat);
    ASSERT_EQ(script.steps.size(), 2u);
    // One expect step lists all four kinds of search, and the match step follows whichever comes.
    EXPECT_EQ(std::get<step::Expect>(script.steps[0]).packets.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<step::Match>(script.steps[1]));
    EXPECT_TRUE(s.inventory.has_value());
}

TEST(Scenario, NamesWhatIsWrong) {
    // Each error is a fragment, so the words around it may change. A path such as steps[1] counts
    // from 0 and names the second step. Limits are tried just outside their range: chunk 0, rounds
    // 3, a delay of -1.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"steps": [{"expect": "Pingg"}]})", "unknown packet \"Pingg\""},
        {R"({"steps": [{"expect": ["Ping", "Pingg"]}]})", "unknown packet \"Pingg\""},
        {R"({"steps": [{"expect": []}]})", "expect names no packet"},
        {R"({"steps": [{"send": "Pong"}, {"dance": 1}]})", "steps.steps[1]: unknown step"},
        {R"({"steps": [{"misbehave": "explode"}]})", "unknown misbehaviour"},
        {R"({"steps": [{"send_hex": "0g"}]})", "not a hex digit"},
        {R"({"steps": [{"send_hex": "012"}]})", "odd number"},
        {R"({"steps": [{"write_mode": "split", "chunk": 0}]})", "chunk must be at least 1"},
        {R"({"steps": [{"sleep_ms": -1}]})", "must not be negative"},
        {R"({"connections": [{"refuse": "maybe"}]})", "unknown refusal"},
        {R"({"rules": [{"on": "Ping", "reply": [{"expect": "Pong"}]}]})", "a reply is a send step"},
        {R"({"stepz": []})", "unknown key \"stepz\""},
        {R"({"steps": [], "connections": []})", "either steps or connections"},
        {R"({"steps": [)", "parse error"},
        {R"({"steps": [{"match": {"rounds": 3}}]})", "rounds must be 1 or 2"},
        {R"({"steps": [{"match": {"delay_ms": -1}}]})", "must not be negative"},
        {R"({"steps": [{"match": {"speed": 1}}]})", "unknown match option \"speed\""},
        {R"({"steps": [{"match": {}, "x": 1}]})", "unknown key \"x\""},
    };
    for (const auto& c : cases) {
        auto parsed = parse_scenario(c.json);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.json;
        // On a mismatch the message shows both the input and the full error, which the fragment
        // alone would not reveal.
        EXPECT_NE(std::get<std::string>(parsed).find(c.error), std::string::npos)
            << c.json << " gave " << std::get<std::string>(parsed);
    }
}

TEST(Scenario, DefaultScenarioReadsBackFromItsOwnText) {
    auto parsed = parse_scenario(default_scenario_json());
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
    const Scenario& s = std::get<Scenario>(parsed);
    EXPECT_EQ(s.rules.size(), default_rules().size());
    // With no connection scripts the default scenario works through its rules alone.
    EXPECT_TRUE(s.connections.empty());
    // The order of the rules is part of what must survive the parse, so the first two are checked
    // by index.
    EXPECT_EQ(s.rules[0].on, "InitRequest");
    EXPECT_EQ(s.rules[1].reply.size(), 4u);
}

}  // namespace
}  // namespace quillfen::test_server
