/*
 * Pins the wire bytes and printed forms of the in-game records and of the server settings. Each
 * value goes through expect_wire, which encodes it, compares the bytes, decodes them and encodes
 * again. Expected bytes are written out by hand except for cards, whose own encoding is spliced
 * in, so these tests fix where a card stands but not its layout.
 */
#include <gtest/gtest.h>

#include "messages/game_messages.hpp"
#include "messages/game_mutation.hpp"
#include "messages/server_settings_message.hpp"
#include "round_trip.hpp"
#include "sample_cards.hpp"

namespace quillfen {
namespace {

using testing::Bytes;
using testing::expect_error;
using testing::expect_wire;
using testing::sample_card;

// Takes its first part by value and appends to that copy, so calls can be nested to join parts in
// wire order.
Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(GameRecords, TurnBidAndStartInWireOrder) {
    // Signed numbers are stored as 2n, or -2n - 1 below zero: 300 becomes 600, or 0x0258, sent as
    // 0xFB and two bytes, low byte first; -2 becomes 3.
    expect_wire(GamePlayerBidMessage{Id{"g"}, 300}, {0x01, 'g', 0xFB, 0x58, 0x02});
    expect_wire(GameNextTurnMessage{Id{"p"}, -2}, {0x01, 'p', 0x03});

    GameStartedMessage started{
        Id{"g"},     {Id{"p"}, 5}, 10, Id{"e"}, Id{"p"}, RoundAbility{round_ability::BuffAttackRandomCard{2}},
        std::nullopt};
    // The last two bytes are the ability: index 0, then its 2 stored as 4. The optional hero
    // follows, 0x00 for none or 0x01 and the pair.
    const Bytes head{0x01, 'g', 0x01, 'p', 0x0A, 0x14, 0x01, 'e', 0x01, 'p', 0x00, 0x04};
    expect_wire(started, cat(head, {0x00}));

    started.player_hero = std::pair{Id{"h"}, sample_card()};
    expect_wire(started, cat(cat(head, {0x01, 0x01, 'h'}), wire::encode(sample_card())));
    EXPECT_EQ(wire::to_text(GameNextTurnMessage{Id{"p"}, 7}),
              "GameNextTurnMessage { pid: Id(\"p\"), move_end: 7 }");
}

TEST(GameRecords, MutationsOfEveryKind) {
    const Bytes card = wire::encode(sample_card());
    const Bytes change{0x02, 0x0A, 0x04};  // SetAttack(5, 2)
    const ChangeCard set_attack{change_card::SetAttack{5, 2}};
    struct Case {
        GameMutation mutation;
        Bytes bytes;
    };
    // The first byte is the index of the mutation's kind, and the cases run through 0 to 8 in
    // order.
    const Case cases[] = {
        {mutation::ChangeHandCard{Id{"c"}, set_attack}, cat({0x00, 0x01, 'c'}, change)},
        {mutation::ChangePlayedCard{Id{"c"}, set_attack}, cat({0x01, 0x01, 'c'}, change)},
        {mutation::MoveCard{Id{"c"}, Location{location::Void{}}}, {0x02, 0x01, 'c', 0x03}},
        {mutation::MoveCardReveal{Id{"c"}, sample_card(), Location{location::Mouse{}}},
         cat(cat({0x03, 0x01, 'c'}, card), {0x04})},
        {mutation::DestroyCard{Id{"c"}}, {0x04, 0x01, 'c'}},
        {mutation::SpawnCard{Id{"n"}, sample_card(), Location{location::Hand{Id{"p"}}},
                             Location{location::Void{}}},
         cat(cat({0x05, 0x01, 'n'}, card), {0x01, 0x01, 'p', 0x03})},
        {mutation::SwapPlayedCard{Id{"a"}, Id{"b"}}, {0x06, 0x01, 'a', 0x01, 'b'}},
        {mutation::NewBank{-1}, {0x07, 0x01}},
        {mutation::ApplyEffectNext{Id{"a"}, Id{"b"}, sample_card()}, cat({0x08, 0x01, 'a', 0x01, 'b'}, card)},
    };
    for (const auto& c : cases)
        expect_wire(c.mutation, c.bytes);

    EXPECT_EQ(wire::to_text(GameMutation{mutation::NewBank{120}}), "NewBank(120)");
    EXPECT_EQ(wire::to_text(GameMutation{mutation::SpawnCard{
                  Id{"n"}, sample_card(), Location{location::Hand{Id{"p"}}}, Location{location::Void{}}}}),
              "SpawnCard(Id(\"n\"), (\"imp\"), Hand(Id(\"p\")), Void)");
    // The error carries the type, the lowest and highest index allowed, and the one found.
    expect_error<GameMutation>({0x09}, wire::UnexpectedVariant{"GameMutation", 0, 8, 9});
}

TEST(GameRecords, SettingsPrintOnlyTheirCardCount) {
    ServerSettingsMessage settings;
    settings.cards.assign(120, sample_card());
    settings.craft_items = {CraftItem{"sulfur", Tier{2}, std::nullopt}};
    settings.is_admin = true;
    EXPECT_EQ(wire::to_text(settings), "(cards: 120)");
    EXPECT_EQ(wire::to_text(ServerSettingsMessage{}), "(cards: 0)");

    // One card is left to keep the expected bytes short; after the item come 0x00 for its missing
    // recipe and 0x01 for is_admin.
    settings.cards.resize(1);
    expect_wire(settings, cat(cat({0x01}, wire::encode(sample_card())),
                              {0x01, 0x06, 's', 'u', 'l', 'f', 'u', 'r', 0x04, 0x00, 0x01}));
    expect_error<ServerSettingsMessage>({0x00, 0x00, 0x02}, wire::InvalidBooleanValue{2});
}

}  // namespace
}  // namespace quillfen
