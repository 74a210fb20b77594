// The test server's login check: the verdicts on every kind of handshake, the scenario's
// "auth" member, and a whole exchange over a loopback socket.
#include "authentication.hpp"

#include <gtest/gtest.h>

#include "server.hpp"
#include "test_client.hpp"

namespace quillfen::test_server {
namespace {

using namespace testing;

PlayerProfile served_profile() {
    PlayerProfile profile;
    profile.id = Id{"tester"};
    profile.key = LoginKey{"tester-key"};
    return profile;
}

// An argument without a value leaves its field unset, so a case can tell a missing credential from
// a wrong one. In these tests a name marks a handshake from the login window, and no name marks
// one sent on connecting.
HandshakeMessage handshake(std::optional<std::string> pid, std::optional<std::string> key,
                           std::optional<std::string> name) {
    HandshakeMessage m;
    if (pid)
        m.pid = Id{*pid};
    if (key)
        m.key = LoginKey{*key};
    m.name = std::move(name);
    return m;
}

TEST(TestServerAuthentication, JudgesEveryKindOfHandshake) {
    // With no pid or key of its own, a check compares against the served profile. The second one
    // brings its own pair, which replaces the profile's, so the profile's login is then refused.
    const Authentication by_profile{};
    const Authentication own{"p7", "s3cret", "nope"};
    struct Case {
        const char* what;
        // Refers to one of the two checks above, which outlive the table.
        const Authentication& auth;
        HandshakeMessage message;
        AuthVerdict verdict;
    };
    // The answer to a wrong key depends on the name: without one the player is asked to log in,
    // with one the login is refused.
    const Case cases[] = {
        {"the profile's pid and key", by_profile, handshake("tester", "tester-key", {}), AuthVerdict::Accept},
        {"the same from the login window", by_profile, handshake("tester", "tester-key", "Tess"),
         AuthVerdict::Accept},
        {"no credentials at connection", by_profile, handshake({}, {}, {}), AuthVerdict::AskForLogin},
        {"a wrong key at connection", by_profile, handshake("tester", "old", {}), AuthVerdict::AskForLogin},
        {"a wrong key from the window", by_profile, handshake("tester", "wrong", "Tess"),
         AuthVerdict::Refuse},
        {"a wrong pid from the window", by_profile, handshake("other", "tester-key", "Tess"),
         AuthVerdict::Refuse},
        {"the scenario's own pid and key", own, handshake("p7", "s3cret", "X"), AuthVerdict::Accept},
        {"the profile's key against the scenario's", own, handshake("tester", "tester-key", "X"),
         AuthVerdict::Refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(judge_handshake(c.auth, served_profile(), c.message), c.verdict) << c.what;
}

TEST(TestServerAuthentication, ScenarioNamesItsCheckOrIsRefused) {
    const auto parsed = parse_scenario(R"({"auth": {"pid": "p7", "key": "k", "error": "Bad key"}})");
    // The result holds a Scenario on success and a std::string when the input is refused.
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
    const Scenario& s = std::get<Scenario>(parsed);
    ASSERT_TRUE(s.auth.has_value());
    EXPECT_EQ(s.auth->pid, "p7");
    EXPECT_EQ(s.auth->error, "Bad key");
    EXPECT_FALSE(default_scenario().auth.has_value()) << "without \"auth\" every handshake logs in";
    // An unknown member, a key that is not a string, and an "auth" that is not an object must each
    // fail the whole scenario instead of being ignored.
    for (const char* bad : {R"({"auth": {"password": "x"}})", R"({"auth": {"key": 5}})", R"({"auth": []})"})
        EXPECT_TRUE(std::holds_alternative<std::string>(parse_scenario(bad))) << bad;
}

// All three handshakes use one connection, so the server must keep it open after asking for a
// login and after refusing one.
TEST(TestServerAuthentication, AsksForALoginRefusesAWrongKeyAndLogsTheRightOneIn) {
    // Sets only the error text, so pid and key still come from the profile; the text must come
    // back as the reason of the refusal.
    RunningServer server(scenario_of(R"({"auth": {"error": "Wrong key"}})"));
    ASSERT_TRUE(server.is_open());
    TestClient client = server.connect();
    client.send(Packet{packet::HandshakeRequest{handshake({}, {}, {})}});
    auto asked = client.next_packet();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(std::holds_alternative<packet::HandshakeAuthRequired>(*asked));

    client.send(Packet{packet::HandshakeRequest{handshake("tester", "wrong", "Tess")}});
    auto refused = client.next_packet();
    // The first operand guards the second, since next_packet may return nothing to dereference.
    ASSERT_TRUE(refused && std::holds_alternative<packet::HandshakeRequestError>(*refused));
    EXPECT_EQ(std::get<packet::HandshakeRequestError>(*refused).reason, "Wrong key");

    client.send(Packet{packet::HandshakeRequest{handshake("tester", "tester-key", "Tess")}});
    // Collects each packet's position among the alternatives of Packet. The expected numbers
    // depend on the order of that list as well as on the order in which the server sends.
    std::vector<std::size_t> tags;
    for (int i = 0; i < 4; ++i) {
        auto p = client.next_packet();
        ASSERT_TRUE(p);
        tags.push_back(p->index());
    }
    EXPECT_EQ(tags, (std::vector<std::size_t>{11, 12, 39, 33})) << "the usual login";
}

}  // namespace
}  // namespace quillfen::test_server
