// The board: adding, removing and locating cards with their two search orders, the row,
// hand and deck layouts with their pending moves, and the board without side ids.
#include "match/table.hpp"

#include <gtest/gtest.h>

#include "cards/location_way.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

const Id kMe{"me"};
const Id kYou{"you"};
// The mouse stands apart from the cards' starting point of 10, 20, so a card's position after a
// layout tells whether it was moved to the mouse or left where it was.
const BoardGeometry kScreen{{1600, 900}, {321, 654}};

Location deck(const Id& p) {
    return Location{location::Deck{p}};
}
Location hand(const Id& p) {
    return Location{location::Hand{p}};
}
Location row(const Id& p) {
    return Location{location::Row{p}};
}

// Each card starts from the same known pose, so a test can tell a card that jumped to another
// zone's pose first from one that moves from where it is.
RenderCard card(const std::string& id, std::string name = "") {
    RenderCard c;
    c.id = Id{id};
    c.name = std::move(name);
    c.scale = 0.5f;
    c.pos = Point{10, 20};
    return c;
}

// Both ids are needed: with either one missing the board refuses to add, remove, locate or lay
// out, as the last test shows.
Table sided() {
    Table t;
    t.player.id = kMe;
    t.enemy.id = kYou;
    return t;
}

// The ids come in the order the zone stores them, so a comparison checks the order as well as the
// contents.
std::vector<std::string> ids(const ClientCardCollection& zone) {
    std::vector<std::string> out;
    for (const RenderCard& c : zone.cards)
        out.push_back(c.id.text);
    return out;
}

// The one Way step a card was given, or fails.
const animation::WayStep& only_step(const RenderCard& c) {
    const auto* way = std::get_if<animation::Way>(&c.animation);
    EXPECT_NE(way, nullptr) << c.id.text;
    // The function returns a reference, so its fallback has to outlive the call. It gives callers
    // something valid to read when the card has another animation or a number of steps other than
    // one.
    static const animation::WayStep none{};
    if (!way || way->steps.size() != 1)
        return none;
    return way->steps.front();
}

TEST(Table, AddPutsTheCardInTheNamedZoneWithItsPendingMove) {
    Table t = sided();
    t.add(deck(kMe), hand(kMe), card("a"));
    t.add(Location{location::Void{}}, row(kYou), card("b"));
    // The stranger's card joins the opponent's row behind "b", so adding appends at the end of a
    // zone.
    t.add(hand(kYou), row(Id{"stranger"}), card("c"));  // any other id is the opponent's
    t.add(row(kMe), deck(kYou), card("d"));
    EXPECT_EQ(ids(t.player.hand), std::vector<std::string>{"a"});
    EXPECT_EQ(ids(t.enemy.row), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(ids(t.enemy.deck), std::vector<std::string>{"d"});
    EXPECT_EQ(t.player.hand.cards[0].transition_from, deck(kMe));
    EXPECT_EQ(t.player.hand.cards[0].transition_to, hand(kMe));
    EXPECT_EQ(t.player.hand.cards[0].pos, (Point{10, 20}));  // nothing is laid out
}

TEST(Table, AddToVoidOrMouseDropsTheCardWithARecord) {
    // The capture starts before the board is used, so the record written by add ends up in the
    // file read below.
    const std::string log = test::capture_log("table_add_void");
    Table t = sided();
    t.add(hand(kMe), Location{location::Void{}}, card("a"));
    t.add(hand(kMe), Location{location::Mouse{}}, card("b"));
    for (const TableSide* side : {&t.player, &t.enemy}) {
        EXPECT_TRUE(side->row.cards.empty() && side->hand.cards.empty() && side->deck.cards.empty());
    }
    const std::string text = test::read_file(log);
    EXPECT_NE(text.find("client::table] Unable add to void"), std::string::npos) << text;
}

// The id "x" is put in two zones on purpose, because only a duplicate shows the two orders apart.
// Locating finds the opponent's row before the local hand, while removing takes the card from the
// local hand first.
TEST(Table, LocatingSearchesRowsFirstRemovingSearchesTheLocalSideFirst) {
    Table t = sided();
    t.enemy.row.cards.push_back(card("x", "row"));
    t.player.hand.cards.push_back(card("x", "hand"));
    t.enemy.deck.cards.push_back(card("y"));
    t.player.deck.cards.push_back(card("z"));
    t.enemy.hand.cards.push_back(card("w"));
    EXPECT_EQ(t.get_card_location(Id{"x"}), row(kYou));
    EXPECT_EQ(t.get_card_location(Id{"y"}), deck(kYou));
    EXPECT_EQ(t.get_card_location(Id{"z"}), deck(kMe));
    EXPECT_EQ(t.get_card_location(Id{"w"}), hand(kYou));
    EXPECT_EQ(t.get_card_location(Id{"nobody"}), Location{location::Void{}});

    const auto removed = t.remove(Id{"x"});
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->name, "hand");
    // With the hand's copy gone, the second removal reaches the opponent's row, and the third
    // finds nothing and returns an empty result.
    EXPECT_EQ(t.remove(Id{"x"})->name, "row");
    EXPECT_FALSE(t.remove(Id{"x"}));
}

// A card's slot is computed from its index, so swapping the last card into the gap would send
// cards across the row at the next layout.
TEST(Table, RemovingKeepsTheOrderOfTheCardsBehind) {
    Table t = sided();
    for (const char* id : {"a", "b", "c", "d"})
        t.player.row.cards.push_back(card(id));
    t.remove(Id{"b"});
    EXPECT_EQ(ids(t.player.row), (std::vector<std::string>{"a", "c", "d"}));
}

// Five cards cover the kinds of move a row can hold: none, from void, from the mouse, from the
// local hand and out to another zone. The layout handles them in one call and clears the pending
// move of each.
TEST(Table, RowLayoutMovesEachCardToItsSlot) {
    Table t = sided();
    RenderCard settled = card("settled");
    RenderCard arriving = card("arriving");
    arriving.transition(Location{location::Void{}}, row(kMe));
    RenderCard from_mouse = card("from_mouse");
    from_mouse.transition(Location{location::Mouse{}}, row(kMe));
    RenderCard played = card("played");
    played.transition(hand(kMe), row(kMe));
    RenderCard leaving = card("leaving");
    leaving.transition(row(kMe), hand(kYou));
    for (RenderCard* c : {&settled, &arriving, &from_mouse, &played, &leaving})
        t.player.row.cards.push_back(*c);
    t.update_row_positions(false, kScreen);

    const auto& cards = t.player.row.cards;
    struct Case {
        std::size_t index;
        float time;
        Point start;
        bool jitter;
    };
    // A card without a move settles in 0.2 s, one from the local hand takes 0.3 s and the others
    // 0.5 s. Only a card that stays in the row gets the finishing action, so the leaving one has
    // none.
    const Case cases[] = {
        {0, 0.2f, {10, 20}, true},   {1, 0.5f, {10, 20}, true},
        {2, 0.5f, {321, 654}, true},  // the mouse's pose
        {3, 0.3f, {321, 654}, true},  // the local player's own hand: from the mouse
        {4, 0.5f, {10, 20}, false},
    };
    for (const Case& c : cases) {
        const RenderCard& rc = cards[c.index];
        SCOPED_TRACE(rc.id.text);
        const auto& step = only_step(rc);
        EXPECT_FLOAT_EQ(step.time_left, c.time);
        EXPECT_EQ(rc.pos, c.start);
        EXPECT_EQ(rc.on_finish.size(), c.jitter ? 1u : 0u);
        EXPECT_FALSE(rc.transition_from || rc.transition_to);
        if (c.index < 4) {
            // The slot count is 5 because the leaving card is still stored in the row and still
            // takes up a place.
            const Way slot = row_slot(5, c.index, false, kScreen.screen);
            EXPECT_EQ(step.way, slot);
        }
    }
    // A played card mixes two poses: it starts at the mouse's position but with the size and
    // rotation of the hand it came from.
    EXPECT_FLOAT_EQ(cards[3].scale, 0.55f);  // the local hand size of the band
    EXPECT_FLOAT_EQ(cards[3].rotation, 0.0f);
    // A card on its way out is sent to the pose of its target zone, not to a slot in the row that
    // still stores it.
    EXPECT_EQ(only_step(cards[4]).way, way_at_location("me", hand(kYou), kScreen.screen, kScreen.mouse));
    EXPECT_FLOAT_EQ(cards[2].scale, 0.66f);  // the mouse's size of the band
}

// The first call lays out the local row, which is empty, and the opponent's card must stay static.
// The flag selects the opponent's row in the second call.
TEST(Table, RowLayoutLeavesAnEmptyRowAndTheOtherRowAlone) {
    Table t = sided();
    t.enemy.row.cards.push_back(card("theirs"));
    t.update_row_positions(false, kScreen);
    EXPECT_TRUE(std::holds_alternative<animation::Static>(t.enemy.row.cards[0].animation));
    t.update_row_positions(true, kScreen);
    EXPECT_EQ(only_step(t.enemy.row.cards[0]).way, row_slot(1, 0, true, kScreen.screen));
}

// The cards go in as c, a, b and come out as a, b, c. The delay grows by 0.05 s for each index
// after sorting, so the card at index 2 takes 0.4 + 2 * 0.05 = 0.5 s and the hand fills from one
// end.
TEST(Table, HandLayoutSortsTheLocalHandAndStaggersDrawnCards) {
    Table t = sided();
    for (const char* name : {"c", "a", "b"}) {
        RenderCard c = card(name, name);
        c.transition(deck(kMe), hand(kMe));
        t.player.hand.cards.push_back(c);
    }
    t.update_hand_positions(false, kScreen);
    // The pile's pose is worked out from the same screen and mouse as the layout, so it can be
    // compared with the cards' starting positions exactly.
    const Way pile = way_at_location("me", deck(kMe), kScreen.screen, kScreen.mouse);
    EXPECT_EQ(ids(t.player.hand), (std::vector<std::string>{"a", "b", "c"}));
    const float times[] = {0.4f, 0.45f, 0.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        const RenderCard& c = t.player.hand.cards[i];
        EXPECT_FLOAT_EQ(only_step(c).time_left, times[i]) << i;
        EXPECT_EQ(only_step(c).way, hand_slot(3, i, false, kScreen.screen)) << i;
        EXPECT_EQ(c.pos, (Point{pile.x, pile.y})) << i;  // jumps to the pile first
        EXPECT_FLOAT_EQ(c.scale, pile.scale);
        EXPECT_FALSE(c.transition_from || c.transition_to);
    }
}

TEST(Table, HandLayoutOfOtherMoves) {
    Table t = sided();
    // The first card is named "z" so that sorting by name would move it to the end. The opponent's
    // hand must keep the order in which its cards were added.
    RenderCard resting = card("z_resting", "z");
    RenderCard dealt = card("dealt", "a");
    dealt.transition(deck(kYou), hand(kYou));
    RenderCard returned = card("returned", "b");
    returned.transition(row(kYou), hand(kYou));
    RenderCard leaving = card("leaving", "c");
    leaving.transition(hand(kYou), deck(kYou));
    for (RenderCard* c : {&resting, &dealt, &returned, &leaving})
        t.enemy.hand.cards.push_back(*c);
    t.update_hand_positions(true, kScreen);

    const auto& cards = t.enemy.hand.cards;
    EXPECT_EQ(ids(t.enemy.hand), (std::vector<std::string>{"z_resting", "dealt", "returned", "leaving"}));
    // A resting card gets the short 0.2 s settling move from where it is, without a jump.
    EXPECT_FLOAT_EQ(only_step(cards[0]).time_left, 0.2f);
    EXPECT_EQ(cards[0].pos, (Point{10, 20}));
    EXPECT_EQ(only_step(cards[0]).way, hand_slot(4, 0, true, kScreen.screen));
    // The opponent's draw is not staggered: 1 s from its pile.
    EXPECT_FLOAT_EQ(only_step(cards[1]).time_left, 1.0f);
    const Way pile = way_at_location("me", deck(kYou), kScreen.screen, kScreen.mouse);
    EXPECT_EQ(cards[1].pos, (Point{pile.x, pile.y}));
    const Way their_row = way_at_location("me", row(kYou), kScreen.screen, kScreen.mouse);
    // A card coming back from the row first jumps to the row's pose, then flies to its slot in the
    // hand. The slot is computed among four cards, because the leaving one still counts.
    EXPECT_EQ(cards[2].pos, (Point{their_row.x, their_row.y}));
    EXPECT_EQ(only_step(cards[2]).way, hand_slot(4, 2, true, kScreen.screen));
    // Leaving for another zone: the target is that zone's pose.
    EXPECT_EQ(only_step(cards[3]).way, pile);
    EXPECT_FLOAT_EQ(only_step(cards[3]).time_left, 1.0f);
}

TEST(Table, DeckLayoutStartsOnlyPendingMovesAndHidesCardsGoingIntoAPile) {
    Table t = sided();
    RenderCard still = card("still");
    RenderCard back = card("back");
    back.transition(hand(kMe), deck(kMe));
    // The old finishing action is set so the test can tell replacing from appending: after the
    // layout only the hiding action may remain, or the card would start to wander inside the pile.
    back.on_finish = {finish_action::Jitter{}};
    RenderCard out = card("out");
    out.transition(deck(kYou), row(kYou));
    t.player.deck.cards = {still, back};
    t.enemy.deck.cards = {out};
    t.update_deck_positions(kScreen);

    // Unlike a row or a hand, a deck has no slots to settle into, so a card without a pending move
    // gets no animation at all.
    EXPECT_TRUE(std::holds_alternative<animation::Static>(t.player.deck.cards[0].animation));
    const RenderCard& b = t.player.deck.cards[1];
    EXPECT_FLOAT_EQ(only_step(b).time_left, 1.2f);
    EXPECT_EQ(only_step(b).way, way_at_location("me", deck(kMe), kScreen.screen, kScreen.mouse));
    ASSERT_EQ(b.on_finish.size(), 1u);
    EXPECT_EQ(b.on_finish[0], FinishAction{finish_action::SetVisible{false}});
    const RenderCard& o = t.enemy.deck.cards[0];
    EXPECT_FLOAT_EQ(only_step(o).time_left, 0.5f);
    // Hiding is only for cards that go into a pile. A card that leaves one has to stay visible, so
    // it gets no finishing action here.
    EXPECT_TRUE(o.on_finish.empty());
    EXPECT_FALSE(b.transition_to || o.transition_to);
}

TEST(Table, ResetSmartLaysOutTheNamedZonesInOrder) {
    Table t = sided();
    t.player.hand.cards = {card("h")};
    t.enemy.row.cards = {card("r")};
    t.player.row.cards = {card("untouched")};
    // Void and the mouse have no zone to lay out, so they are passed over. The local row isn't
    // named, and its card must stay static.
    t.reset_smart({hand(kMe), row(kYou), Location{location::Void{}}, Location{location::Mouse{}}}, kScreen);
    EXPECT_EQ(only_step(t.player.hand.cards[0]).way, hand_slot(1, 0, false, kScreen.screen));
    EXPECT_EQ(only_step(t.enemy.row.cards[0]).way, row_slot(1, 0, true, kScreen.screen));
    EXPECT_TRUE(std::holds_alternative<animation::Static>(t.player.row.cards[0].animation));
}

// The time of the new move is the larger of the time left in the old flight and the usual 0.2 s.
// So 5 s stays 5 s, while 0.05 s is raised to 0.2 s.
TEST(Table, ARelayoutDuringAFlightLeavesOnePendingMoveToTheLatestSlot) {
    // The two queued moves take 0.7 s and 0.1 s. The expected 0.7 s shows that the times aren't
    // added up to 0.8 s and that the last one doesn't win.
    animation::Sequence queued;
    queued.members.push_back(Animation::way_to(Way{1, 2, 0, 1}, 0.7f));
    queued.members.push_back(Animation::way_to(Way{3, 4, 0, 1}, 0.1f));
    struct Case {
        const char* name;
        Animation before;
        float time;  // of the one move left
    };
    const Case cases[] = {
        {"a long flight keeps its pace", Animation::way_to(Way{1, 2, 0, 1}, 5.0f), 5.0f},
        {"a flight nearly over settles as usual", Animation::way_to(Way{1, 2, 0, 1}, 0.05f), 0.2f},
        {"queued moves collapse into one", queued, 0.7f},
        {"a wander is replaced", animation::Jitter{false, {}, 2, 5, {10, 20}}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = sided();
        RenderCard moving = card("m");
        moving.animation = c.before;
        // The second card makes the slot differ from that of a card alone in the row, so the
        // target proves that the layout was computed anew.
        t.player.row.cards = {moving, card("n")};
        t.update_row_positions(false, kScreen);
        const RenderCard& m = t.player.row.cards[0];
        EXPECT_EQ(only_step(m).way, row_slot(2, 0, false, kScreen.screen));
        EXPECT_FLOAT_EQ(only_step(m).time_left, c.time);
        EXPECT_EQ(m.pos, (Point{10, 20})) << "from where it is";
    }

    // Laid out again and again in mid-flight (a window dragged wider, a card a frame): one
    // move, to the slot of the last layout, and one wander once it arrives.
    Table t = sided();
    t.player.row.cards = {card("a")};
    t.player.hand.cards = {card("h")};
    // The ticks add up to about 0.42 s, longer than a 0.2 s settling move. The move is still
    // pending at the end because each layout raises its time to at least 0.2 s again.
    for (int i = 0; i < 50; ++i) {
        const BoardGeometry wider{{1600.0f + 10.0f * static_cast<float>(i), 900}, kScreen.mouse};
        t.update_row_positions(false, wider);
        t.update_hand_positions(false, wider);
        for (RenderCard* c : {&t.player.row.cards[0], &t.player.hand.cards[0]})
            c->animation.tick(c->pos, c->rotation, c->scale, 1.0f / 120.0f);
    }
    // The last pass has i = 49, so the width is 1600 + 10 * 49 = 2090.
    const Point last{2090, 900};
    EXPECT_EQ(only_step(t.player.row.cards[0]).way, row_slot(1, 0, false, last));
    EXPECT_EQ(only_step(t.player.hand.cards[0]).way, hand_slot(1, 0, false, last));
    // Fifty layouts must leave one finishing action; appending one each time would leave fifty.
    EXPECT_EQ(t.player.row.cards[0].on_finish.size(), 1u);
}

TEST(Table, WithoutSideIdsNothingChangesAndAnErrorIsWritten) {
    const std::string log = test::capture_log("table_without_ids");
    Table t;
    t.player.id = kMe;
    // The card is put in the row directly, because add would refuse it while the opponent's id is
    // missing.
    t.player.row.cards = {card("a")};
    t.add(deck(kMe), hand(kMe), card("b"));
    EXPECT_FALSE(t.remove(Id{"a"}));
    EXPECT_EQ(t.get_card_location(Id{"a"}), Location{location::Void{}});
    // One id isn't enough for a layout either, so the card in the row stays static.
    t.update_all_positions(kScreen);
    EXPECT_TRUE(t.player.hand.cards.empty());
    EXPECT_TRUE(std::holds_alternative<animation::Static>(t.player.row.cards[0].animation));
    EXPECT_FALSE(t.get_ids());
    EXPECT_NE(test::read_file(log).find("the board's player ids are not set yet"), std::string::npos);
}

}  // namespace
}  // namespace quillfen
