/*
 * Pins the bytes, texts and decoding errors of the small message types on their own, without a
 * packet around them. Valid values go through expect_wire, which checks both directions, and
 * damaged bytes through expect_error, which demands one exact error. A reordered enumerator or
 * alternative shows up here as a changed index.
 */
#include <gtest/gtest.h>

#include "messages/change_card.hpp"
#include "messages/chat_message.hpp"
#include "messages/incoming_card.hpp"
#include "messages/init_request_message.hpp"
#include "messages/server_messages.hpp"
#include "round_trip.hpp"

namespace quillfen {
namespace {

using testing::Bytes;
using testing::expect_error;
using testing::expect_wire;

TEST(SmallRecords, BytesAndTextForms) {
    // A string is its length and then its bytes: 5, then the codes of "0.4.3". The number after it
    // takes one byte for 0 but 0xFC and four bytes for 65536.
    expect_wire(InitRequestMessage{"0.4.3", 0}, {5, 48, 46, 52, 46, 51, 0});
    expect_wire(InitRequestMessage{"0.4.3", 65536}, {5, 48, 46, 52, 46, 51, 0xFC, 0x00, 0x00, 0x01, 0x00});
    EXPECT_EQ(wire::to_text(InitRequestMessage{"0.4.3", 7}),
              "InitRequestMessage { client_version: \"0.4.3\", assets_crc: 7 }");

    const ChatMessage chat{Id{"cd"}, 1000, "hi"};
    expect_wire(chat, {0x02, 0x63, 0x64, 0xFB, 0xD0, 0x07, 0x02, 0x68, 0x69});
    EXPECT_EQ(wire::to_text(chat), "ChatMessage { pid: Id(\"cd\"), ts: 1000, text: \"hi\" }");

    // The index of the alternative comes first; PenaltyCard has no payload and ends there.
    expect_wire(IncomingCard{incoming_card::Card{Id{"c"}}}, {0x00, 0x01, 'c'});
    expect_wire(IncomingCard{incoming_card::HeroCard{Id{"h"}}}, {0x01, 0x01, 'h'});
    expect_wire(IncomingCard{incoming_card::PenaltyCard{}}, {0x02});
    EXPECT_EQ(wire::to_text(IncomingCard{incoming_card::HeroCard{Id{"h"}}}), "HeroCard(Id(\"h\"))");
    EXPECT_EQ(wire::to_text(IncomingCard{incoming_card::PenaltyCard{}}), "PenaltyCard");

    // Signed amounts are folded so that small ones stay short: -1 is stored as 1, 3 as 6 and -2 as
    // 3. The rarity further down is a plain index and is not doubled.
    expect_wire(ChangeCard{change_card::ModifyAttack{-1}}, {0x00, 0x01});
    expect_wire(ChangeCard{change_card::ModifyDeBuff{3}}, {0x01, 0x06});
    expect_wire(ChangeCard{change_card::SetAttack{5, 2}}, {0x02, 0x0A, 0x04});
    expect_wire(ChangeCard{change_card::SetDeBuff{1, -2}}, {0x03, 0x02, 0x03});
    expect_wire(ChangeCard{change_card::ChangeRarity{Rarity::Epic}}, {0x04, 0x02});
    EXPECT_EQ(wire::to_text(ChangeCard{change_card::SetAttack{5, 2}}), "SetAttack(5, 2)");
    EXPECT_EQ(wire::to_text(ChangeCard{change_card::ChangeRarity{Rarity::Rare}}), "ChangeRarity(Rare)");

    expect_wire(ServerMessageType::Danger, {0x00});
    expect_wire(ServerMessageType::Info, {0x01});
    expect_wire(ServerSystemMessageKind::UnableToConnect, {0x04});
}

TEST(SmallRecords, OutOfRangeIndicesNameTheirType) {
    // Each index is one past the last valid one, the nearest value that must be refused.
    expect_error<IncomingCard>({0x03}, wire::UnexpectedVariant{"IncomingCard", 0, 2, 3});
    expect_error<ChangeCard>({0x05}, wire::UnexpectedVariant{"ChangeCard", 0, 4, 5});
    expect_error<ServerMessageType>({0x02}, wire::UnexpectedVariant{"ServerMessageType", 0, 1, 2});
    expect_error<ServerSystemMessageKind>({0x05},
                                          wire::UnexpectedVariant{"ServerSystemMessageKind", 0, 4, 5});
    // The id and the time 0 decode well; the text then fails at its own first byte, 0xFF.
    expect_error<ChatMessage>({0x02, 0x63, 0x64, 0x00, 0x02, 0xFF, 0x69}, wire::Utf8{0, 1});
    // The length promises five bytes and two follow, so three are missing.
    expect_error<InitRequestMessage>({0x05, 48, 46}, wire::UnexpectedEnd{3});
}

TEST(SmallRecords, SystemMessageTexts) {
    // Some kinds give a key such as "error.no_gold", others a finished sentence.
    const std::pair<ServerSystemMessageKind, const char*> cases[] = {
        {ServerSystemMessageKind::VersionMismatch, "Invalid client version, please update"},
        {ServerSystemMessageKind::DeckInvalid, "error.deck_invalid"},
        {ServerSystemMessageKind::NoGoldForPvp, "error.no_gold_for_pvp"},
        {ServerSystemMessageKind::NotEnoughGold, "error.no_gold"},
        {ServerSystemMessageKind::UnableToConnect, "Unable to connect"},
    };
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(get_trans(kind), text) << wire::to_text(kind);
}

}  // namespace
}  // namespace quillfen
