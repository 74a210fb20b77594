// The board's mutations: each one's effect on the board, its sound or record, the one
// layout after a list, and card changes with their flying effect.
#include "match/board_mutations.hpp"

#include <gtest/gtest.h>

#include <cmath>  // the effect's direction

#include "cards/location_way.hpp"
#include "match/board_layout.hpp"
#include "match/card_change.hpp"
#include "match/match_fixture.hpp"

namespace quillfen {
namespace {

using testing::board_card;
using testing::deck_of;
using testing::hand_of;
using testing::kMe;
using testing::kYou;
using testing::MatchFixture;
using testing::row_of;

// Keeps the zone's order, so comparing the result checks where the cards sit as well as which ones
// are there.
std::vector<std::string> ids(const ClientCardCollection& zone) {
    std::vector<std::string> out;
    for (const RenderCard& c : zone.cards)
        out.push_back(c.id.text);
    return out;
}

GameMutation move(const std::string& id, Location to) {
    return mutation::MoveCard{Id{id}, std::move(to)};
}

// Only the key and the attack are set; the rest keeps Card's defaults.
Card face(const std::string& key, std::int64_t attack) {
    Card c;
    c.id = key;
    c.attack = attack;
    return c;
}

// Each case puts one card into its start zone, applies one mutation and compares the sounds. The
// pairs show that both sides sound alike, that a plain move onto a row is silent where a reveal is
// not, and that a reveal out of a deck makes no draw sound.
TEST(BoardMutations, MovesPlaySoundsByZoneKindOnly) {
    struct Case {
        const char* name;
        Location from;
        GameMutation mutation;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"a local draw", deck_of(kMe), move("c", hand_of(kMe)), {"gui_eq"}},
        {"an opponent's draw", deck_of(kYou), move("c", hand_of(kYou)), {"gui_eq"}},
        {"a plain move onto a row", hand_of(kMe), move("c", row_of(kMe)), {}},
        {"a reveal onto a row",
         hand_of(kYou),
         mutation::MoveCardReveal{Id{"c"}, face("ogre", 4), row_of(kYou)},
         {"place_?"}},
        {"a reveal into a hand",
         deck_of(kYou),
         mutation::MoveCardReveal{Id{"c"}, face("ogre", 4), hand_of(kYou)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.state.table.add(c.from, c.from, board_card("c"));
        apply_mutations(m.state, {c.mutation}, m.frame);
        std::vector<std::string> got = m.sound_names();
        for (std::string& s : got) {
            // Which of the three placing sounds plays varies from run to run, so a valid one is
            // folded into "place_?" before the lists are compared.
            if (s.rfind("place_", 0) == 0) {
                EXPECT_TRUE(s == "place_1" || s == "place_2" || s == "place_3") << s;
                s = "place_?";
            }
        }
        EXPECT_EQ(got, c.sounds);
        for (const auto& [name, volume] : m.sounds)
            EXPECT_FLOAT_EQ(volume, 1.0f);
    }
}

TEST(BoardMutations, PlacingSoundsCoverAllThree) {
    std::set<std::string> heard;
    // Stops as soon as all three names have been heard. If each is equally likely, 200 tries miss
    // one with a chance of about 3 * (2/3)^200, so a failure means that a sound is not being
    // picked.
    for (int i = 0; i < 200 && heard.size() < 3; ++i) {
        MatchFixture m;
        m.state.table.player.hand.cards = {board_card("c")};
        apply_mutations(m.state, {mutation::MoveCardReveal{Id{"c"}, face("ogre", 4), row_of(kMe)}}, m.frame);
        // The fixture is new in each pass, so the first sound is the one this reveal made.
        heard.insert(m.sound_names().at(0));
    }
    EXPECT_EQ(heard, (std::set<std::string>{"place_1", "place_2", "place_3"}));
}

TEST(BoardMutations, MoveKeepsTheCardButShowsIt) {
    MatchFixture m;
    // Hidden, without shadow and turned, so that the visible and shadow flags checked below can
    // only have been set by the move.
    RenderCard hidden = board_card("c");
    hidden.visible = false;
    hidden.shadow = false;
    hidden.rotation = 33;
    m.state.table.player.deck.cards = {hidden};
    apply_mutations(m.state, {move("c", hand_of(kMe))}, m.frame);
    ASSERT_EQ(ids(m.state.table.player.hand), std::vector<std::string>{"c"});
    const RenderCard& c = m.state.table.player.hand.cards[0];
    EXPECT_TRUE(c.visible && c.shadow);
    // MoveCard carries an id and no face, so the card must arrive with the one it had in the deck.
    EXPECT_EQ(c.card.id, "fire_imp");
    EXPECT_TRUE(m.state.table.player.deck.cards.empty());
    EXPECT_FALSE(c.transition_from || c.transition_to);  // laid out
    // Drawn from the local deck: from the pile, its own staggered path to the slot, which
    // the list's final layout re-aims without queueing a second move or hurrying it.
    const Way pile = way_at_location("me", deck_of(kMe), m.frame.geometry.screen, m.frame.geometry.mouse);
    EXPECT_EQ(c.pos, (Point{pile.x, pile.y}));
    const auto& way = std::get<animation::Way>(c.animation);
    ASSERT_EQ(way.steps.size(), 1u);
    // 0.4 s is draw_time(0), the time for the first card drawn in a list.
    EXPECT_FLOAT_EQ(way.steps[0].time_left, 0.4f);
    EXPECT_EQ(way.steps[0].way, hand_slot(1, 0, false, m.frame.geometry.screen));
}

TEST(BoardMutations, RevealShowsTheFaceSent) {
    MatchFixture m;
    RenderCard back;
    back.id = Id{"c"};
    // The hand holds only a card back here, so the face, texture and name checked below must all
    // come from the mutation.
    back.card = Card::placeholder();
    m.state.table.enemy.hand.cards = {back};
    apply_mutations(m.state, {mutation::MoveCardReveal{Id{"c"}, face("storm_giant", 9), row_of(kYou)}},
                    m.frame);
    ASSERT_EQ(ids(m.state.table.enemy.row), std::vector<std::string>{"c"});
    const RenderCard& c = m.state.table.enemy.row.cards[0];
    EXPECT_EQ(c.tex_name, face("storm_giant", 9).get_tex_name());
    // The shown name is derived from the key "storm_giant", since face() sets no name.
    EXPECT_EQ(c.name, "Storm Giant");
    EXPECT_EQ(c.card.attack, 9);
    EXPECT_TRUE(c.visible && c.shadow);
}

TEST(BoardMutations, UnknownIdsAreRecordedOrIgnored) {
    MatchFixture m;
    m.state.table.player.row.cards = {board_card("keep")};
    // The ids x and y are on no side of the board. The last entry names a card that does exist but
    // brings a default Card as the effect, and its record accordingly complains about the effect
    // and not about the id.
    const std::vector<GameMutation> list = {
        mutation::DestroyCard{Id{"x"}},
        move("x", hand_of(kMe)),
        mutation::MoveCardReveal{Id{"y"}, face("ogre", 1), row_of(kMe)},
        mutation::ChangeHandCard{Id{"x"}, change_card::ModifyAttack{5}},
        mutation::ChangePlayedCard{Id{"x"}, change_card::ModifyAttack{5}},
        mutation::ApplyEffectNext{Id{"keep"}, Id{"keep"}, Card{}},
    };
    apply_mutations(m.state, list, m.frame);
    EXPECT_EQ(ids(m.state.table.player.row), std::vector<std::string>{"keep"});
    EXPECT_EQ(m.state.table.player.row.cards[0].card.attack_bonus, 0);
    // Neither the changes aimed at missing cards nor the invalid effect may leave a sprite flying.
    EXPECT_TRUE(m.client.app->effects.lock()->empty());
    const std::string records = m.client.dir.records();
    EXPECT_NE(records.find("WARN  client::scene::pvp] Unable to move card x, unable to remove"),
              std::string::npos)
        << records;
    EXPECT_NE(records.find("Unable to move card y, unable to remove"), std::string::npos);
    EXPECT_NE(records.find("ERROR client::scene::pvp] ApplyEffectNext invalid effect received"),
              std::string::npos);
}

TEST(BoardMutations, DestroyThenMoveFindsNothing) {
    MatchFixture m;
    m.state.table.player.hand.cards = {board_card("x"), board_card("y")};
    // The list is applied in order: x is gone by the time the move looks for it, so the move is
    // recorded as failed and must not bring the card back on the row.
    apply_mutations(m.state, {mutation::DestroyCard{Id{"x"}}, move("x", row_of(kMe))}, m.frame);
    EXPECT_EQ(ids(m.state.table.player.hand), std::vector<std::string>{"y"});
    EXPECT_TRUE(m.state.table.player.row.cards.empty());
    EXPECT_NE(m.client.dir.records().find("Unable to move card x"), std::string::npos);
}

TEST(BoardMutations, SpawnCreatesACardThatFliesFromItsOrigin) {
    MatchFixture m;
    // The destination comes before the origin: the card joins the opponent's row and starts from
    // the opponent's deck.
    apply_mutations(m.state, {mutation::SpawnCard{Id{"new"}, face("ogre", 2), row_of(kYou), deck_of(kYou)}},
                    m.frame);
    ASSERT_EQ(ids(m.state.table.enemy.row), std::vector<std::string>{"new"});
    const RenderCard& c = m.state.table.enemy.row.cards[0];
    EXPECT_EQ(c.card.attack, 2);
    EXPECT_TRUE(c.visible && c.shadow);
    // It starts on the opponent's pile, at the pile's size, and flies from there to the one
    // slot of the row in the arrival time, to wander once there.
    const Way pile = way_at_location("me", deck_of(kYou), m.frame.geometry.screen, m.frame.geometry.mouse);
    EXPECT_EQ(c.pos, (Point{pile.x, pile.y}));
    EXPECT_FLOAT_EQ(c.scale, pile.scale);
    EXPECT_EQ(c.on_finish, (std::vector<FinishAction>{finish_action::Jitter{}}));
    const auto& way = std::get<animation::Way>(c.animation);
    ASSERT_EQ(way.steps.size(), 1u);
    EXPECT_EQ(way.steps[0].way, row_slot(1, 0, true, m.frame.geometry.screen));
    EXPECT_FLOAT_EQ(way.steps[0].time_left, kRowArriveTime);
}

// A slot depends on how many cards the row holds, so each spawn shifts the slots of all the cards
// before it. The test pins down that the cards end up aimed at the slots of the full row, with no
// leftovers from the shorter rows in between.
TEST(BoardMutations, ManySpawnsInOnePacketLeaveEachCardOneMoveToItsFinalSlot) {
    MatchFixture m;
    std::vector<GameMutation> spawns;
    constexpr std::size_t kSpawns = 300;
    for (std::size_t i = 0; i < kSpawns; ++i)
        spawns.push_back(
            mutation::SpawnCard{Id{"s" + std::to_string(i)}, face("ogre", 1), row_of(kMe), deck_of(kYou)});
    apply_mutations(m.state, spawns, m.frame);
    const auto& row = m.state.table.player.row.cards;
    ASSERT_EQ(row.size(), kSpawns);
    for (std::size_t i = 0; i < kSpawns; ++i) {
        SCOPED_TRACE(i);
        const auto* way = std::get_if<animation::Way>(&row[i].animation);
        ASSERT_NE(way, nullptr);
        // A single step means the move was aimed anew; a step added for every layout would send
        // the card through outdated slots first.
        ASSERT_EQ(way->steps.size(), 1u);
        EXPECT_EQ(way->steps[0].way, row_slot(kSpawns, i, false, m.frame.geometry.screen));
        // The full arrival time is still left, so aiming a move again does not shorten it.
        EXPECT_FLOAT_EQ(way->steps[0].time_left, kRowArriveTime);
        // The finish actions must not pile up either, however often the card is laid out.
        ASSERT_EQ(row[i].on_finish.size(), 1u);
    }
}

TEST(BoardMutations, SpawnToVoidDropsTheCardWithTheTablesRecord) {
    MatchFixture m;
    apply_mutations(
        m.state, {mutation::SpawnCard{Id{"new"}, face("ogre", 2), Location{location::Void{}}, deck_of(kYou)}},
        m.frame);
    // Void is also the answer for an id that is found in no zone, which is how the test sees that
    // the card was dropped.
    EXPECT_EQ(m.state.table.get_card_location(Id{"new"}), Location{location::Void{}});
    EXPECT_NE(m.client.dir.records().find("client::table] Unable add to void"), std::string::npos);
}

// A swapped card does not take the other's place but goes to the end of the other row: with a, b
// against x, y, swapping a and y leaves b, y and x, a. The order of the two ids makes no
// difference. When the second id is unknown, the first card still changes sides and nothing comes
// back for it.
TEST(BoardMutations, SwapExchangesPlayedCardsEitherWay) {
    struct Case {
        const char* name;
        GameMutation swap;
        std::vector<std::string> own, other;
    };
    const Case cases[] = {
        {"first in the local row", mutation::SwapPlayedCard{Id{"a"}, Id{"y"}}, {"b", "y"}, {"x", "a"}},
        {"first in the opponent's row", mutation::SwapPlayedCard{Id{"y"}, Id{"a"}}, {"b", "y"}, {"x", "a"}},
        {"second missing", mutation::SwapPlayedCard{Id{"a"}, Id{"nobody"}}, {"b"}, {"x", "y", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.state.table.player.row.cards = {board_card("a"), board_card("b")};
        m.state.table.enemy.row.cards = {board_card("x"), board_card("y")};
        apply_mutations(m.state, {c.swap}, m.frame);
        EXPECT_EQ(ids(m.state.table.player.row), c.own);
        EXPECT_EQ(ids(m.state.table.enemy.row), c.other);
    }
}

TEST(BoardMutations, NewBankAloneStillLaysTheBoardOut) {
    MatchFixture m;
    m.state.table.player.hand.cards = {board_card("h")};
    // The new bank touches no card, so the movement found on the hand card can only come from the
    // layout that follows the list.
    apply_mutations(m.state, {mutation::NewBank{40}}, m.frame);
    EXPECT_EQ(m.state.bank, 40);
    EXPECT_TRUE(std::holds_alternative<animation::Way>(m.state.table.player.hand.cards[0].animation));
}

TEST(BoardMutations, AListBeforeTheBoardHasSidesIsSkipped) {
    MatchFixture m;
    // Without an id for the opponent the table has only one side, and the whole list is dropped
    // with a record; the bank staying at 0 shows that nothing of it was applied.
    m.state.table.enemy.id.reset();
    apply_mutations(m.state, {mutation::NewBank{40}}, m.frame);
    EXPECT_EQ(m.state.bank, 0);
    EXPECT_NE(m.client.dir.records().find("GameStateMutation skipped"), std::string::npos);
}

TEST(BoardMutations, ChangesFindHandThenPlayedCards) {
    MatchFixture m;
    m.state.table.enemy.hand.cards = {board_card("h")};
    m.state.table.player.row.cards = {board_card("r")};
    // The first change reaches a card in the opponent's hand and the second one on the local row.
    // The third names the row's card as a hand card, so it must find nothing.
    apply_mutations(m.state,
                    {mutation::ChangeHandCard{Id{"h"}, change_card::ModifyAttack{2}},
                     mutation::ChangePlayedCard{Id{"r"}, change_card::SetDeBuff{7, 1}},
                     mutation::ChangeHandCard{Id{"r"}, change_card::ModifyAttack{100}}},
                    m.frame);
    EXPECT_EQ(m.state.table.enemy.hand.cards[0].card.attack_bonus, 2);
    EXPECT_EQ(m.state.table.player.row.cards[0].card.debuff, 7);
    EXPECT_EQ(m.state.table.player.row.cards[0].card.debuff_bonus, 1);
    EXPECT_EQ(m.state.table.player.row.cards[0].card.attack_bonus, 0);  // not a hand card
    // Only the ModifyAttack on h flies: SetDeBuff launches no effect, and the last change had no
    // card to aim at.
    EXPECT_EQ(m.client.app->effects.lock()->size(), 1u);
}

// One kind of change and what it should launch; the colour is the shader's expected u_color and is
// left empty for changes without an effect.
struct ChangeCase {
    const char* name;
    ChangeCard change;
    bool effect;
    Color color;
};

// The Modify changes and ChangeRarity send a coloured fireball at the card, while the Set changes
// only write the numbers.
TEST(CardChange, ChangesNumbersAndLaunchesTheEffect) {
    const ChangeCase cases[] = {
        {"ModifyAttack", change_card::ModifyAttack{2}, true, {0x0e, 0x96, 0x22, 255}},
        {"ModifyDeBuff", change_card::ModifyDeBuff{-3}, true, {0xd4, 0x15, 0x3b, 255}},
        {"ChangeRarity", change_card::ChangeRarity{Rarity::Legendary}, true, {0xc0, 0x81, 0x37, 255}},
        {"SetAttack", change_card::SetAttack{5, 0}, false, {}},
        {"SetDeBuff", change_card::SetDeBuff{4, 2}, false, {}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        RenderCard card = board_card("c");
        // Gives the card a move in progress, so that the test can tell aiming at the move's end
        // from aiming at the card's present position.
        card.animation = Animation::way_to(Way{700, 600, 0, 0.5f}, 0.5f);
        apply_card_change(*m.client.app, card, c.change, Point{1600, 900});
        auto effects = m.client.app->effects.lock();
        ASSERT_EQ(effects->size(), c.effect ? 1u : 0u);
        if (!c.effect)
            continue;
        // A reference into the shared list, so the lock taken above has to be held until the last
        // check on it.
        const EffectSprite& s = effects->front();
        EXPECT_EQ(s.texture, "fireball");
        ASSERT_TRUE(s.shader);
        EXPECT_EQ(s.shader->name, "highlight");
        // raylib's Color is a plain C struct without operator==, hence the comparison through
        // arrays of its channels.
        const Color got = std::get<Color>(s.shader->uniforms.at("u_color"));
        EXPECT_EQ((std::array{got.r, got.g, got.b, got.a}),
                  (std::array{c.color.r, c.color.g, c.color.b, c.color.a}));
        EXPECT_FLOAT_EQ(std::get<float>(s.shader->uniforms.at("u_intensity")), 0.7f);
        // From the band above the screen onto where the card's move ends, in 0.7 s.
        EXPECT_GE(s.pos.x, 0);
        EXPECT_LT(s.pos.x, 1600);
        // The band is half a screen high: 900 / 2 = 450 px above the top edge.
        EXPECT_GE(s.pos.y, -450);
        EXPECT_LT(s.pos.y, 0);
        const auto& step = std::get<animation::Way>(s.animation).steps.at(0);
        // The effect takes only the position from the card's move; its scale is 1 although the
        // card's own move ends at 0.5.
        EXPECT_EQ(step.way, (Way{700, 600, 0, 1.0f}));
        EXPECT_FLOAT_EQ(step.time_left, 0.7f);
        EXPECT_EQ(s.size, (Point{64, 64}));
        // The angle runs from the target back to the starting point. A sprite starting straight
        // above the target has theta = -90 degrees and so rotation 0; starting further left or
        // right tilts it to match its path.
        const float theta = std::atan2(s.pos.y - 600, s.pos.x - 700);
        EXPECT_NEAR(s.rotation, theta * 180 / 3.14159265f + 90, 1e-3);
        EXPECT_TRUE(s.remove_when_finished);
        EXPECT_FALSE(s.finished);
    }
}

TEST(CardChange, SetThenModifyAttack) {
    MatchFixture m;
    RenderCard card = board_card("c");
    // A Set change writes both the base value and the bonus. The ModifyAttack after it must add to
    // the bonus alone and leave the base at 5.
    apply_card_change(*m.client.app, card, change_card::SetAttack{5, 0}, Point{1600, 900});
    EXPECT_EQ(card.card.attack, 5);
    EXPECT_EQ(card.card.attack_bonus, 0);
    EXPECT_TRUE(m.client.app->effects.lock()->empty());
    apply_card_change(*m.client.app, card, change_card::ModifyAttack{2}, Point{1600, 900});
    EXPECT_EQ(card.card.attack_bonus, 2);
    EXPECT_EQ(m.client.app->effects.lock()->size(), 1u);
}

TEST(CardChange, ABurstOfChangesCoalescesPerCardAndKindAndIsCapped) {
    MatchFixture m;
    std::vector<RenderCard> cards;
    for (int i = 0; i < 400; ++i)
        cards.push_back(board_card("c" + std::to_string(i)));
    // The first card: many attack changes, then a debuff and a rarity change.
    for (int i = 0; i < 100; ++i)
        apply_card_change(*m.client.app, cards[0], change_card::ModifyAttack{1}, Point{1600, 900});
    // Coalescing goes by kind as well as by card: the 100 attack changes share one effect, and the
    // debuff and the rarity change add one each, which makes the 3 below.
    apply_card_change(*m.client.app, cards[0], change_card::ModifyDeBuff{1}, Point{1600, 900});
    apply_card_change(*m.client.app, cards[0], change_card::ChangeRarity{Rarity::Epic}, Point{1600, 900});
    EXPECT_EQ(cards[0].card.attack_bonus, 100) << "every change counts";
    EXPECT_EQ(m.client.app->effects.lock()->size(), 3u) << "one effect per kind in flight";
    // Once they have landed (the frame drops them), the next change flies again.
    m.client.app->effects.lock()->clear();
    // With the list emptied nothing is in flight for this card any more, so an attack change may
    // launch again.
    apply_card_change(*m.client.app, cards[0], change_card::ModifyAttack{1}, Point{1600, 900});
    EXPECT_EQ(m.client.app->effects.lock()->size(), 1u);
    // Changes of many cards at once: the numbers all change, the effects stop at the cap.
    for (RenderCard& card : cards)
        apply_card_change(*m.client.app, card, change_card::ModifyDeBuff{2}, Point{1600, 900});
    // The last of the 400 cards comes long after the cap is reached, yet its number must still
    // change: the cap limits the sprites and never the game values.
    EXPECT_EQ(cards.back().card.debuff_bonus, 2);
    EXPECT_EQ(m.client.app->effects.lock()->size(), 256u);
}

TEST(CardChange, BonusesSaturateInsteadOfOverflowing) {
    MatchFixture m;
    RenderCard card = board_card("c");
    // One below the maximum, so adding 10 would overflow, which is undefined for signed integers;
    // the bonus has to stop at the limit. The debuff below does the same at the lower end.
    card.card.attack_bonus = std::numeric_limits<std::int64_t>::max() - 1;
    apply_card_change(*m.client.app, card, change_card::ModifyAttack{10}, Point{1600, 900});
    EXPECT_EQ(card.card.attack_bonus, std::numeric_limits<std::int64_t>::max());
    card.card.debuff_bonus = std::numeric_limits<std::int64_t>::min() + 1;
    apply_card_change(*m.client.app, card, change_card::ModifyDeBuff{-10}, Point{1600, 900});
    EXPECT_EQ(card.card.debuff_bonus, std::numeric_limits<std::int64_t>::min());
}

TEST(CardChange, LegendaryRarityChangesTheShownAttack) {
    MatchFixture m;
    RenderCard card = board_card("c");
    // Taken before the change, because the shown attack is worked out from the rarity. The strict
    // comparison below needs board_card to start at a rarity that shows a lower attack than
    // Legendary.
    const std::int64_t before = card.card.get_quality_attack();
    apply_card_change(*m.client.app, card, change_card::ChangeRarity{Rarity::Legendary}, Point{1600, 900});
    EXPECT_EQ(card.card.rarity, Rarity::Legendary);
    EXPECT_GT(card.card.get_quality_attack(), before);
}

// Goes through the kinds of animation in turn. Those without an end point fall back on the card's
// position, a jitter gives its origin, and a sequence gives the end of its last part.
TEST(CardChange, TheEffectAimsAtTheCardWhenItsAnimationHasNoEnd) {
    RenderCard card = board_card("c");
    card.pos = Point{123, 456};
    EXPECT_EQ(effect_target(card), (Point{123, 456}));  // static
    card.animation = Animation::default_bubble();
    EXPECT_EQ(effect_target(card), (Point{123, 456}));
    // A Way without steps has no last step to read, so it must be treated like having no end.
    card.animation = animation::Way{};
    EXPECT_EQ(effect_target(card), (Point{123, 456}));
    animation::Jitter jitter;
    // A jittering card wanders around its origin, so that is the steady point to aim at, not the
    // momentary position (123, 456).
    jitter.origin = Point{5, 6};
    card.animation = jitter;
    EXPECT_EQ(effect_target(card), (Point{5, 6}));
    card.animation =
        animation::Sequence{{Animation::way_to(Way{1, 2, 0, 1}, 1), Animation::way_to(Way{7, 8, 0, 1}, 1)}};
    EXPECT_EQ(effect_target(card), (Point{7, 8}));
}

}  // namespace
}  // namespace quillfen
