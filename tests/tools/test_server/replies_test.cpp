// Named replies built from the served world: the inventory's deck cut to a size.
#include "replies.hpp"

#include <gtest/gtest.h>

#include "catalogue.hpp"
#include "test_client.hpp"

namespace quillfen::test_server {
namespace {

using namespace testing;

TEST(TestServerReplies, InventoryDeckCutToTheAskedSize) {
    const Catalogue world = default_catalogue();
    const AssetsFile bundle;
    const ReplyContext context{world, bundle};
    // The cases below rest on this count: 32 is the largest size that can be asked for and 33 is
    // one too many.
    ASSERT_EQ(card_count(world.inventory.deck), 32u);
    struct Case {
        nlohmann::json params;
        std::uint64_t deck;
    };
    // Without deck_size the deck stays whole, and 0 is a valid size that gives an empty deck.
    for (const Case& c : {Case{nlohmann::json::object(), 32}, Case{{{"deck_size", 31}}, 31},
                          Case{{{"deck_size", 32}}, 32}, Case{{{"deck_size", 0}}, 0}}) {
        SCOPED_TRACE(c.params.dump());
        auto built = build_reply("InventoryOnUpdate", c.params, context);
        ASSERT_TRUE(std::holds_alternative<Packet>(built)) << std::get<std::string>(built);
        const auto& inventory = std::get<packet::InventoryOnUpdate>(std::get<Packet>(built)).inventory;
        EXPECT_EQ(card_count(inventory.deck), c.deck);
        // The cut touches the deck alone; the owned cards stay as they are in the catalogue.
        EXPECT_EQ(inventory.cards, world.inventory.cards);
        // A card cut away entirely must leave the map, not stay in it with a count of zero.
        for (const auto& [key, count] : inventory.deck.map)
            EXPECT_GT(count, 0u);
    }
    for (const nlohmann::json& bad : {nlohmann::json{{"deck_size", 33}}, nlohmann::json{{"deck_size", -1}},
                                      nlohmann::json{{"deck_size", "31"}}}) {
        SCOPED_TRACE(bad.dump());
        // Both forms of the reply must reject the size with an error text that names the
        // parameter, so a scenario's writer can find it.
        for (const char* name : {"InventoryOnUpdate", "InventoryOnUpdateCompressed"}) {
            auto built = build_reply(name, bad, context);
            ASSERT_TRUE(std::holds_alternative<std::string>(built));
            EXPECT_NE(std::get<std::string>(built).find("deck_size"), std::string::npos);
        }
    }
}

// Carries deck_size from the JSON of a send step through the rule and over the socket. The
// scenario's own rule has to win over the default one, whose deck holds 32 cards.
TEST(TestServerReplies, ScenarioRuleLogsInWithAShortDeck) {
    auto parsed = parse_scenario(R"({"rules": [{"on": "HandshakeRequest", "reply": [
        {"send": "HandshakeResponse"}, {"send": "ServerSettings"}, {"send": "OnUpdatePlayerProfile"},
        {"send": "InventoryOnUpdate", "deck_size": 31}]}]})");
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed)) << std::get<std::string>(parsed);
    RunningServer server(std::get<Scenario>(std::move(parsed)));
    ASSERT_TRUE(server.is_open());
    TestClient client = server.connect();
    client.send(Packet{packet::HandshakeRequest{HandshakeMessage{Id{"tester"}, LoginKey{"tester-key"}, {}}}});
    std::optional<std::uint64_t> deck;
    // The rule sends four packets, so four reads suffice, and the loop ends early once a deck is
    // found.
    for (int i = 0; i < 4 && !deck; ++i) {
        auto p = client.next_packet();
        ASSERT_TRUE(p);
        if (auto* inv = std::get_if<packet::InventoryOnUpdate>(&*p))
            deck = card_count(inv->inventory.deck);
    }
    // An empty optional differs from 31, so a deck that never arrived fails here too.
    EXPECT_EQ(deck, 31u);
}

}  // namespace
}  // namespace quillfen::test_server
