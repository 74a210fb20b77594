/*
 * Tests Packet, the variant that carries the messages, as bytes and as text. A list with one
 * sample for each tag is encoded, decoded and encoded again, which covers every alternative;
 * hand-written bytes then fix the layout itself, since a round trip alone would also pass if
 * encoder and decoder changed together. Further tests feed damaged input and check which error
 * comes back. The last ones print packets and make sure that a login key cannot be told from the
 * text.
 */
#include "messages/packet.hpp"

#include <gtest/gtest.h>

#include <string>

#include "round_trip.hpp"
#include "sample_cards.hpp"

namespace quillfen {
namespace {

using testing::Bytes;
using testing::expect_error;
using testing::expect_wire;
using testing::sample_card;

using namespace packet;

PlayerPublicProfile sample_public() {
    PlayerPublicProfile p;
    p.id = Id{"p1"};
    p.name = "Ann";
    p.rating = -3;
    p.games = 4;
    p.wins = 1;
    p.loses = 3;
    return p;
}

// The key is the only part a caller can vary, so two profiles made here can differ in their text
// through the key alone.
PlayerProfile sample_profile(std::string key) {
    PlayerProfile p;
    p.id = Id{"p1"};
    p.gold = 250;
    p.public_ = sample_public();
    p.key = LoginKey{std::move(key)};
    return p;
}

PlayerInventory sample_inventory() {
    PlayerInventory inv;
    inv.id = "p1";
    inv.is_fresh = true;
    inv.updated = 17;
    return inv;
}

MarketFilter sample_filter() {
    return MarketFilter{2, MarketSort::Price, SortDirection::Asc, std::string{"imp"}};
}

// One sample of every tag, in tag order; each carries a non-trivial payload.
std::vector<Packet> one_of_each() {
    const Card card = sample_card();
    CardCollection<Card> hand;
    hand.add(Id{"c1"}, card);
    AssetsFile assets;
    // The place in this list is the tag the test expects, so a new alternative of Packet needs its
    // sample at the matching position. MarketError is qualified because the using directive for
    // packet makes the bare name ambiguous with the enum in quillfen.
    return {
        AdminGenCards{100},
        AdminGenGold{10000},
        Ping{5},
        Pong{-5},
        RequestOnlineCount{},
        ResponseOnlineCount{300},
        InitRequest{{"0.4.3", 65536}},
        InitResponse{{assets, 7}},
        HandshakeRequest{{Id{"ab"}, LoginKey{"k"}, std::string{"n"}}},
        HandshakeAuthRequired{},
        HandshakeRequestError{"bad key"},
        HandshakeResponse{Id{"ab"}, LoginKey{"key"}},
        ServerSettings{{{card, card}, {CraftItem{"sulfur", Tier{2}, Recipe{{{"ash", 1}}}}}, true}},
        GameCancelSearch{},
        GameRequest{},
        GameRandomRequest{},
        GameRandomBotRequest{Rarity::Epic},
        GameBotRequest{Rarity::Legendary},
        GameEnemyPlacedBid{},
        GameRoundEnd{GameResult{game_result::Winner{Id{"p1"}, 10, 4}}},
        GameRoundStart{{hand, hand, IdCollection{{Id{"e1"}}}, IdCollection{},
                        RoundAbility{round_ability::MultiplyBank{3}}}},
        GameFound{{Id{"g"}, {{Id{"p1"}, sample_public()}}, 30}},
        GamePlayerPlaceBid{{Id{"g"}, 40}},
        GameStarted{{Id{"g"},
                     {Id{"p1"}, 99},
                     80,
                     Id{"p2"},
                     Id{"p1"},
                     RoundAbility{round_ability::ReduceHands{1}},
                     std::pair{Id{"h"}, card}}},
        GameSearching{},
        GameFinished{{sample_public(),
                      GameResult{game_result::Draw{}},
                      {CraftItemStack{CraftItem{"ash", Tier{1}, std::nullopt}, 2}},
                      -12,
                      50}},
        GameNextTurn{{Id{"p2"}, 1700000000000}},
        GamePlayCard{Id{"g"}, IncomingCard{incoming_card::HeroCard{Id{"h"}}}},
        GamePlayPass{Id{"g"}},
        GamePlayerPassed{Id{"p2"}},
        GameStateMutation{{GameMutation{mutation::NewBank{-1}},
                           GameMutation{mutation::SpawnCard{Id{"n"}, card, Location{location::Row{Id{"p1"}}},
                                                            Location{location::Mouse{}}}}}},
        GameSurrender{},
        InventoryOnUpdateCompressed{{0x78, 0x9C, 0x03, 0x00}},
        InventoryOnUpdate{sample_inventory()},
        InventoryOnAddCard{"imp", Rarity::Rare, 2},
        InventoryOnRemoveCard{"imp", Rarity::Normal, 1},
        InventoryOnAddItem{"ash", 3},
        InventoryOnRemoveItem{"ash", 1},
        InventoryOnRemoveItems{{{"ash", 1}, {"sulfur", 2}}},
        OnUpdatePlayerProfile{sample_profile("secret")},
        ServerTitleMessage{ServerMessageType::Info, "Welcome"},
        ServerSystemMessage{ServerSystemMessageKind::NotEnoughGold},
        AddDeckCardRequest{},
        RemoveDeckCardRequest{},
        LeaderBoardRequest{},
        LeaderBoardResponse{{{0, "Ann", 1200}, {1, "Bob", -4}}},
        MarketRequest{sample_filter()},
        MarketSearchRequest{"abc"},
        MarketResponseCompressed{{0x78, 0x9C}},
        MarketBuy{sample_filter(), Id{"seller"}, Id{"lot"}},
        MarketSell{{MarketEntry{market_entry::Card{"imp", Rarity::Epic}}, 500, 2, 24}},
        MarketBuyOk{},
        MarketSellOk{Id{"lot"}},
        packet::MarketError{quillfen::MarketError::NoSeller},
        RequestInventoryCardToDeck{"imp", Rarity::Rare},
        RequestInventoryCardToBackpack{"imp", Rarity::Epic},
        RequestCardCraft{"imp"},
        RequestUpgradeCard{"imp", Rarity::Normal, 10},
        ResponseUpgradeCardSuccess{"imp", Rarity::Normal, Rarity::Rare},
        ResponseUpgradeCardFail{},
        RequestUpgradeCardChance{"imp", Rarity::Rare, -1},
        ResponseUpgradeCardChance{0.25f},
        InventoryClearDeck{},
        Chat{Id{"ab"}, {Id{"cd"}, 1000, "hi"}},
    };
}

TEST(PacketTags, EveryTagRoundTrips) {
    const auto samples = one_of_each();
    // Without this check a tag that has no sample would go untested unnoticed.
    ASSERT_EQ(samples.size(), kPacketTagCount);
    for (std::size_t tag = 0; tag < samples.size(); ++tag) {
        const Packet& p = samples[tag];
        // A sample in the wrong place fails here, before its bytes are looked at.
        EXPECT_EQ(p.index(), tag);
        const Bytes bytes = wire::encode(p);
        ASSERT_FALSE(bytes.empty());
        // Tags run from 0 to 63 and each fits in one byte, so the first byte is the whole tag.
        EXPECT_EQ(bytes[0], tag) << wire::to_text(p);
        auto back = wire::decode<Packet>(bytes);
        // This one must stop the test, because the lines below read the decoded value, which a
        // failed decode does not have.
        ASSERT_TRUE(back.ok()) << tag << ": " << wire::to_text(back.error());
        EXPECT_EQ(back.value().index(), tag);
        EXPECT_TRUE(back.value() == p) << wire::to_text(back.value());
        // Comparing bytes as well does not depend on what the equality of the payload types takes
        // into account.
        EXPECT_EQ(wire::encode(back.value()), bytes) << wire::to_text(p);

        // A copy is deep: changing the original leaves it as it was.
        Packet copy = p;
        EXPECT_TRUE(copy == p);
    }
}

TEST(PacketTags, ExactBytes) {
    // Number widths and signs show here: the unsigned 10000 is 0x2710 and goes out as 0xFB 0x10
    // 0x27, the signed 1000 in Chat is doubled to 0x07D0 first, and 65536 takes 0xFC and four
    // bytes. A float is its four raw bytes, low byte first, and an absent optional is a single 0.
    const std::pair<Packet, Bytes> cases[] = {
        {GameRandomRequest{}, {0x0F}},
        {Ping{5}, {0x02, 0x0A}},
        {MarketSearchRequest{"abc"}, {0x2F, 0x03, 0x61, 0x62, 0x63}},
        {AdminGenGold{10000}, {0x01, 0xFB, 0x10, 0x27}},
        {InitRequest{{"0.4.3", 65536}},
         {0x06, 0x05, 0x30, 0x2E, 0x34, 0x2E, 0x33, 0xFC, 0x00, 0x00, 0x01, 0x00}},
        {Chat{Id{"ab"}, {Id{"cd"}, 1000, "hi"}},
         {0x3F, 0x02, 0x61, 0x62, 0x02, 0x63, 0x64, 0xFB, 0xD0, 0x07, 0x02, 0x68, 0x69}},
        {GameStateMutation{}, {0x1E, 0x00}},
        {GameStateMutation{{GameMutation{mutation::NewBank{-1}}}}, {0x1E, 0x01, 0x07, 0x01}},
        {HandshakeRequest{{Id{"ab"}, std::nullopt, std::nullopt}}, {0x08, 1, 2, 97, 98, 0, 0}},
        {HandshakeRequest{}, {0x08, 0, 0, 0}},
        {HandshakeResponse{Id{"a"}, LoginKey{"k"}}, {0x0B, 0x01, 'a', 0x01, 'k'}},
        {ResponseUpgradeCardChance{1.0f}, {0x3D, 0x00, 0x00, 0x80, 0x3F}},
        {InventoryOnRemoveItems{{{"a", 2}}}, {0x26, 0x01, 0x01, 'a', 0x02}},
        {LeaderBoardResponse{{{0, "b", -1}}}, {0x2D, 0x01, 0x00, 0x01, 'b', 0x01}},
        {MarketBuy{MarketFilter{}, Id{"s"}, Id{"l"}}, {0x31, 0x00, 0x00, 0x00, 0x00, 0x01, 's', 0x01, 'l'}},
        {packet::MarketError{quillfen::MarketError::GeneralError}, {0x35, 0x04}},
    };
    for (const auto& [p, bytes] : cases)
        expect_wire(p, bytes);
}

TEST(PacketTags, DecodingEdges) {
    const Packet ping{Ping{5}};
    const Packet request{MarketRequest{{1, MarketSort::Name, SortDirection::Desc, std::nullopt}}};
    // A tag written wider than needed is still accepted: 0xFB 0x02 0x00 reads as 2, and 0x0A as 5.
    // Such input does not encode back to the same bytes, so it cannot go through expect_wire.
    EXPECT_TRUE(wire::decode<Packet>(Bytes{0xFB, 0x02, 0x00, 0x0A}).value() == ping);
    // After tag 46 come the number 1, index 2 for Name, index 0 for Desc and 0 for the absent
    // text.
    EXPECT_TRUE(wire::decode<Packet>(Bytes{0x2E, 0x01, 0x02, 0x00, 0x00}).value() == request);
    // The tag is fine but the first field has no byte left; the error counts the missing bytes,
    // and empty input gives the same one.
    expect_error<Packet>({0x2E}, wire::UnexpectedEnd{1});
    expect_error<Packet>({0x40}, wire::UnexpectedVariant{"Packet", 0, 63, 64});
    // The tag is 256. It must be checked at full width, since cut to one byte it would be 0 and
    // pass as AdminGenCards.
    expect_error<Packet>({0xFB, 0x00, 0x01}, wire::UnexpectedVariant{"Packet", 0, 63, 256});
    expect_error<Packet>({}, wire::UnexpectedEnd{1});
    // Two empty lists come before the flag, and 7 is neither 0 nor 1.
    expect_error<Packet>({0x0C, 0x00, 0x00, 0x07}, wire::InvalidBooleanValue{7});
    expect_error<Packet>({0x08, 0x02}, wire::UnexpectedVariant{"Option", 0, 1, 2});
    // The text claims one byte, and 0xC0 can never start a UTF-8 character; the offset 0 counts
    // from the start of the text, not of the packet.
    expect_error<Packet>({0x2F, 0x01, 0xC0}, wire::Utf8{0, 1});
    // From here on the tag is valid and an index inside the payload is not, so the error names the
    // inner type and its own range: one mutation is announced and its index 9 is past 8.
    expect_error<Packet>({0x1E, 0x01, 0x09}, wire::UnexpectedVariant{"GameMutation", 0, 8, 9});
    expect_error<Packet>({0x1B, 0x01, 'g', 0x03}, wire::UnexpectedVariant{"IncomingCard", 0, 2, 3});
    expect_error<Packet>({0x28, 0x02, 0x00}, wire::UnexpectedVariant{"ServerMessageType", 0, 1, 2});
    expect_error<Packet>({0x2E, 0x00, 0x04}, wire::UnexpectedVariant{"MarketSort", 0, 3, 4});
    expect_error<Packet>({0x2E, 0x00, 0x00, 0x02}, wire::UnexpectedVariant{"SortDirection", 0, 1, 2});
}

TEST(PacketText, FormsOfPayloadsAndUnits) {
    // A packet without payload prints its bare name, others add the payload in parentheses. Nested
    // variants print only the chosen alternative, as in PenaltyCard, strings are quoted and
    // escaped, and a whole float keeps its ".0".
    const std::pair<Packet, const char*> cases[] = {
        {Ping{5}, "Ping(5)"},
        {GameSurrender{}, "GameSurrender"},
        {GameStateMutation{{GameMutation{mutation::NewBank{120}}}}, "GameStateMutation([NewBank(120)])"},
        {ResponseUpgradeCardChance{1.0f}, "ResponseUpgradeCardChance(1.0)"},
        {InventoryOnUpdateCompressed{{120, 156}}, "InventoryOnUpdateCompressed([120, 156])"},
        {LeaderBoardResponse{{{0, "a\"b", -1}}}, "LeaderBoardResponse([(0, \"a\\\"b\", -1)])"},
        {GamePlayCard{Id{"g"}, IncomingCard{incoming_card::PenaltyCard{}}},
         "GamePlayCard(Id(\"g\"), PenaltyCard)"},
        {ServerSystemMessage{ServerSystemMessageKind::DeckInvalid}, "ServerSystemMessage(DeckInvalid)"},
        {HandshakeRequest{{Id{"ab"}, std::nullopt, std::string{"n"}}},
         "HandshakeRequest(HandshakeMessage { pid: Some(Id(\"ab\")), key: None, name: Some(\"n\") })"},
        {ServerSettings{{std::vector<Card>(3, sample_card()), {}, true}}, "ServerSettings((cards: 3))"},
    };
    for (const auto& [p, text] : cases)
        EXPECT_EQ(wire::to_text(p), text);
}

// Two keys of different lengths and characters must give the same text: nothing of the
// key, its length included, can be read from it; presence stays visible.
TEST(PacketText, LoginKeysAreMasked) {
    const std::string short_key = "k";
    const std::string long_key = "s3cr3t-login-key-0123456789";
    // Every form in which a key could reach the text: in a request, in a response, and in a
    // profile both inside a packet and alone.
    const auto forms = [](const std::string& key) {
        return std::vector<std::string>{
            wire::to_text(Packet{HandshakeRequest{{Id{"ab"}, LoginKey{key}, std::string{"Ann"}}}}),
            wire::to_text(Packet{HandshakeResponse{Id{"ab"}, LoginKey{key}}}),
            wire::to_text(Packet{OnUpdatePlayerProfile{sample_profile(key)}}),
            wire::to_text(sample_profile(key)),
        };
    };
    const auto a = forms(short_key);
    const auto b = forms(long_key);
    // Equal texts for both keys are the main proof; the searches below would also catch a leak
    // that is the same in both.
    EXPECT_EQ(a, b);
    for (const auto& text : b) {
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
        // The long key has 27 characters, so no sample value used in these texts may print a 27.
        EXPECT_EQ(text.find(std::to_string(long_key.size())), std::string::npos) << text;
    }
    // Masking must stop at the key: the fields around it stay readable.
    EXPECT_NE(a[0].find("pid: Some(Id(\"ab\"))"), std::string::npos) << a[0];
    EXPECT_NE(a[0].find("key: Some("), std::string::npos) << a[0];
    EXPECT_NE(a[0].find("name: Some(\"Ann\")"), std::string::npos) << a[0];
    EXPECT_NE(a[1].find("Id(\"ab\")"), std::string::npos) << a[1];
    // A missing key prints as None, so it can be told from a masked one.
    EXPECT_NE(
        wire::to_text(Packet{HandshakeRequest{{Id{"ab"}, std::nullopt, std::nullopt}}}).find("key: None"),
        std::string::npos);
}

}  // namespace
}  // namespace quillfen
