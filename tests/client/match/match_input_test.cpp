// The match board's frame over plain input: the drop zone, hover and pick-up, playing by
// drop and by double click, the hero, the rows, the coins, the scores and Space.
#include "match/match_input.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "match/board_layout.hpp"

namespace quillfen {
namespace {

constexpr Point kScreen{1336.0f, 900.0f};
// The time step of one frame at 120 frames a second.
constexpr float kDt = 1.0f / 120.0f;

// The one string serves as both the card's match id and its catalogue key. Attack and debuff go
// into the face before the RenderCard is built from it.
RenderCard card_at(const char* id, Point pos, float scale, std::int64_t attack = 0, std::int64_t debuff = 0) {
    Card c;
    c.id = id;
    c.attack = attack;
    c.debuff = debuff;
    RenderCard card{Id{id}, c};
    card.pos = pos;
    card.scale = scale;
    return card;
}

// A match in which board input is accepted: it has a game id, it is running and the local player
// is on the move. Tests take away one of these at a time to see the input refused.
struct Board {
    Board() {
        state.game_id = Id{"g"};
        state.phase = GamePhase::GameInProgress;
        state.table.player.id = Id{"me"};
        state.table.enemy.id = Id{"them"};
        state.current_move.pid = Id{"me"};
    }
    // Input for one frame with the mouse at the given point and no button or key set here. The
    // chat counts as collapsed, since Space would otherwise not pass. Calling it again also drops
    // the flags a test set on the previous input.
    MatchInput at(Point mouse) const {
        MatchInput in;
        in.screen = kScreen;
        in.mouse = mouse;
        in.chat_collapsed = true;
        in.now = std::chrono::system_clock::now();
        return in;
    }
    // Runs one frame and returns the packets it wants sent. The state and the dragging flag stay
    // in the Board, so a card picked up in one frame is still held in the next.
    std::vector<Packet> frame(const MatchInput& in) { return update_match_board(state, dragging, in, kDt); }

    PvpState state;
    bool dragging = false;
};

Packet played(const char* id) {
    return packet::GamePlayCard{Id{"g"}, incoming_card::Card{Id{id}}};
}

TEST(DropZone, TheOverlapIsStrict) {
    // The zone reaches from x 234 to 1302 and from y 337.5 to 562.5. Rectangles that merely touch
    // it do not overlap: one ending at x 234 misses, one ending at 234.5 is half a pixel inside.
    const Rect zone = drop_zone(kScreen);
    EXPECT_EQ(zone, (Rect{234, 337.5f, 1068, 225}));
    EXPECT_FALSE(overlaps(Rect{0, 100, 234, 100}, zone)) << "right edge on the zone's left edge";
    EXPECT_TRUE(overlaps(Rect{0, 337, 234.5f, 100}, zone));
    EXPECT_FALSE(overlaps(Rect{500, 562.5f, 10, 10}, zone)) << "top edge on the zone's bottom edge";
}

TEST(MouseOnCard, FollowsTheCardsRotation) {
    RenderCard card = card_at("a", Point{500, 500}, 0.5f);  // 128 x 196
    // Upright, the card covers x 436 to 564 and y 402 to 598, so this is its top left corner,
    // which still counts as on the card. One pixel further left does not.
    EXPECT_TRUE(mouse_on_card(card, Point{436, 402}));
    EXPECT_FALSE(mouse_on_card(card, Point{435, 402}));
    // Turned by 90 degrees about its centre: 196 wide and 128 high around (500, 500).
    card.rotation = 90.0f;
    // The turned card covers x 402 to 598 and y 436 to 564. These two points lie one pixel inside
    // opposite corners, and both would miss the upright card.
    EXPECT_TRUE(mouse_on_card(card, Point{403, 437}));
    EXPECT_TRUE(mouse_on_card(card, Point{597, 563}));
    // Two pixels above the turned card's top edge at 436. The point after it has a fitting height
    // but lies far to the left.
    EXPECT_FALSE(mouse_on_card(card, Point{420, 434}));
    EXPECT_FALSE(mouse_on_card(card, Point{300, 450}));
}

TEST(SpacePasses, OnlyCollapsedChatRunningMatchOwnTurn) {
    struct Case {
        bool collapsed;
        GamePhase phase;
        bool turn;
        bool passes;
    };
    // The first row meets all three conditions, and each later row breaks exactly one of them, so
    // a condition left out of the check shows up as a failing row.
    const Case cases[] = {
        {true, GamePhase::GameInProgress, true, true},   {false, GamePhase::GameInProgress, true, false},
        {true, GamePhase::GameBidPhase, true, false},    {true, GamePhase::GameFinished, true, false},
        {true, GamePhase::GameInProgress, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(space_passes(c.collapsed, c.phase, c.turn), c.passes);

    // The same rule seen through a whole frame. The input is reused unchanged for the second call,
    // so the player on the move is the sole difference.
    Board b;
    MatchInput in = b.at(Point{10, 10});
    in.space = true;
    EXPECT_EQ(b.frame(in), (std::vector<Packet>{packet::GamePlayPass{Id{"g"}}}));
    b.state.current_move.pid = Id{"them"};
    EXPECT_TRUE(b.frame(in).empty()) << "the opponent's turn";
}

TEST(HandInput, PickUpDropOntoTheTableAndPlay) {
    Board b;
    const Point home{668, 700};
    // Both cards lie on the same spot at the same scale, so their order in the hand alone decides
    // which one the mouse hits.
    b.state.table.player.hand.cards.push_back(card_at("low", home, 0.45f));
    b.state.table.player.hand.cards.push_back(card_at("top", home, 0.45f));
    MatchInput in = b.at(home);
    b.frame(in);
    // A reference into the live state: the expectations after later frames read the cards as those
    // frames left them.
    const auto& hand = b.state.table.player.hand.cards;
    EXPECT_TRUE(hand[1].hovered) << "the last card wins the hover";
    EXPECT_FALSE(hand[0].hovered);
    EXPECT_EQ(hand[1].draw_order, 2);

    in.pressed = true;
    b.frame(in);
    EXPECT_TRUE(hand[1].dragged);
    EXPECT_TRUE(b.dragging);
    // Picking a card up enlarges it by a fifth, here from 0.45 to 0.54.
    EXPECT_FLOAT_EQ(hand[1].scale, 0.45f * 1.2f);

    in = b.at(Point{700, 450});
    // The input was built anew, so no button flag is set, yet the card stays held. A drag lasts
    // until a frame reports the release.
    b.frame(in);
    EXPECT_EQ(hand[1].pos, (Point{700, 450})) << "held cards follow the mouse";
    EXPECT_FALSE(hand[0].hovered) << "no hover while a card is held";
    // The mouse is at (700, 450), inside the drop zone, so letting go here plays the card.
    in.released = true;
    EXPECT_EQ(b.frame(in), (std::vector<Packet>{played("top")}));
    EXPECT_FALSE(b.state.show_round_ability);
}

TEST(HandInput, ADropOffTheTableLeavesTheCardWhereItWasReleased) {
    Board b;
    b.state.table.player.hand.cards.push_back(card_at("a", Point{668, 700}, 0.45f));
    MatchInput in = b.at(Point{668, 700});
    in.pressed = true;
    b.frame(in);
    in = b.at(Point{1200, 850});
    // x 1200 is within the zone's width, but at scale 0.54 the card is about 212 pixels high. Its
    // top edge is then near y 744, well below the zone's bottom at 562.5.
    b.frame(in);
    in.released = true;
    EXPECT_TRUE(b.frame(in).empty());
    const RenderCard& card = b.state.table.player.hand.cards[0];
    EXPECT_FALSE(card.dragged);
    EXPECT_EQ(card.pos, (Point{1200, 850}));
    // A hand card gets no flight home after a missed drop. It idles from the place where it was
    // let go.
    EXPECT_TRUE(std::holds_alternative<animation::Jitter>(card.animation));
}

TEST(HandInput, ADoubleClickPlaysOnlyOffTheGuiAndWithoutAModalWindow) {
    struct Case {
        bool over_gui;
        std::uint32_t layer;
        bool plays;
    };
    // The first case plays. The other two each add one obstacle, the mouse over the GUI or an open
    // modal layer.
    for (const Case c : {Case{false, 0, true}, Case{true, 0, false}, Case{false, 1, false}}) {
        Board b;
        b.state.table.player.hand.cards.push_back(card_at("a", Point{668, 700}, 0.45f));
        MatchInput in = b.at(Point{668, 700});
        in.double_click = true;
        in.over_gui = c.over_gui;
        in.gui_layer = c.layer;
        EXPECT_EQ(b.frame(in).size(), c.plays ? 1u : 0u) << c.over_gui << " " << c.layer;
        // The card is read after the play as well, so this relies on a played card staying in the
        // hand when its packet goes out. A played hero, by contrast, leaves the board at once.
        EXPECT_FALSE(b.state.table.player.hand.cards[0].dragged) << "nor is it picked up";
    }
}

TEST(HeroInput, PlayedOnlyOnTheOwnTurn) {
    for (const bool turn : {true, false}) {
        Board b;
        if (!turn)
            b.state.current_move.pid = Id{"them"};
        // The first argument is the hero's width on the screen: 256 pixels at scale 0.8, about
        // 205.
        const Point rest = hero_default_pos(256.0f * 0.8f, kScreen);
        RenderCard hero = card_at("hero", rest, 0.8f);
        b.state.table.player.hero = hero;
        MatchInput in = b.at(rest);
        b.frame(in);
        // The mouse does not move between the press and the release. A hero let go where it rests
        // is therefore still played if the turn is the player's own.
        in.pressed = true;
        b.frame(in);
        ASSERT_TRUE(b.state.table.player.hero->dragged);
        // This input is reused, not rebuilt, so the press has to be taken back by hand or the
        // release frame would report both.
        in.pressed = false;
        in.released = true;
        const std::vector<Packet> sent = b.frame(in);
        if (turn) {
            EXPECT_EQ(
                sent,
                (std::vector<Packet>{packet::GamePlayCard{Id{"g"}, incoming_card::HeroCard{Id{"hero"}}}}));
            EXPECT_FALSE(b.state.table.player.hero) << "a played hero leaves the board";
        } else {
            EXPECT_TRUE(sent.empty());
            // Stops the test if the hero is gone, because the next line looks inside the optional.
            ASSERT_TRUE(b.state.table.player.hero);
            EXPECT_FALSE(b.state.table.player.hero->dragged) << "it flies back";
        }
    }
}

TEST(RowInput, APressedRowCardShowsAtFullSizeUnlessAModalWindowIsOpen) {
    for (const std::uint32_t layer : {0u, 1u}) {
        Board b;
        const float row = board_scales(kScreen.x).row;
        b.state.table.enemy.row.cards.push_back(card_at("r", Point{700, 300}, row));
        MatchInput in = b.at(Point{700, 300});
        // The button is reported as held, without a fresh press: for a row card that is enough.
        in.down = true;
        in.gui_layer = layer;
        b.frame(in);
        const RenderCard& card = b.state.table.enemy.row.cards[0];
        EXPECT_EQ(card.dragged, layer == 0);
        // A second frame with the same input. The flag is checked after the first frame and the
        // scale after this one. Under a modal window the card keeps its row scale.
        b.frame(in);
        EXPECT_FLOAT_EQ(card.scale, layer == 0 ? 1.0f : row);
    }
}

// A row card whose shown numbers are the server's bonuses alone.
RenderCard bonus_card(std::int64_t attack, std::int64_t debuff) {
    // Attack and debuff stay 0, so a bonus of the largest value puts the sum exactly at the limit
    // and one more unit would pass it.
    RenderCard card = card_at("x", {}, 1);
    card.card.attack_bonus = attack;
    card.card.debuff_bonus = debuff;
    return card;
}

TEST(Scores, OwnAttackLessTheOtherRowsDebuffHeldInRange) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* name;
        std::vector<RenderCard> own, other;
        std::int64_t own_attack, own_score, other_score;
    };
    // In the plain case the own attack is 5 + 4 = 9 and the other row's debuff is 2, giving 7; the
    // other side has 3 - 1 = 2. In the last case the own debuff is already held at the top, and -3
    // minus it falls below the smallest value. Signed overflow is undefined in C++, so the sums
    // have to be held in range without first overflowing.
    const Case cases[] = {
        {"plain",
         {card_at("a", {}, 1, 5, 1), card_at("b", {}, 1, 4, 0)},
         {card_at("c", {}, 1, 3, 2)},
         9,
         7,
         2},
        {"empty rows", {}, {}, 0, 0, 0},
        {"attack sum past the top", {bonus_card(kMax, 0), bonus_card(kMax, 0)}, {}, kMax, kMax, 0},
        {"attack sum past the bottom", {bonus_card(kMin, 0), bonus_card(-1, 0)}, {}, kMin, kMin, 0},
        {"score past the top", {bonus_card(kMax, 0)}, {bonus_card(0, -5)}, kMax, kMax, 0},
        {"score past the bottom", {bonus_card(0, kMax), bonus_card(0, 7)}, {bonus_card(-3, 0)}, 0, 0, kMin},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since the numbers alone do not tell which row
        // failed.
        SCOPED_TRACE(c.name);
        Table table;
        table.player.row.cards = c.own;
        table.enemy.row.cards = c.other;
        update_scores(table);
        EXPECT_EQ(row_attack(table.player.row), c.own_attack);
        EXPECT_EQ(table.player.score, c.own_score);
        EXPECT_EQ(table.enemy.score, c.other_score);
    }
}

TEST(Coins, OneFinishedCoinLeavesPerFrame) {
    std::vector<CoinSprite> coins(3);
    for (CoinSprite& coin : coins)
        coin.animation = animation::Way{};  // already at the bank
    // Five seconds of flight cannot run out in two steps of 1/120 second, so this coin outlasts
    // the test between two finished ones.
    coins[1].animation = Animation::way_to(Way{74, 600, 1, 0}, 5.0f);
    advance_coins(coins, kDt);
    ASSERT_EQ(coins.size(), 2u);
    // The flying coin is still at index 1, so the removed one was index 2, not index 0. The next
    // frame then takes index 0 and leaves only the flying coin.
    EXPECT_FALSE(std::get<animation::Way>(coins[1].animation).steps.empty()) << "the last finished one went";
    advance_coins(coins, kDt);
    EXPECT_EQ(coins.size(), 1u);
}

TEST(MatchFrame, NoBoardInputWithoutAGameIdOrBeforeTheMatchStarts) {
    for (const bool bid_phase : {false, true}) {
        SCOPED_TRACE(bid_phase ? "the next match's bid phase" : "no game id");
        Board b;
        if (bid_phase)
            b.state.phase = GamePhase::GameBidPhase;
        else
            b.state.game_id.reset();
        // What the previous match left: a hand card and the hero, both under the mouse.
        b.state.table.player.hand.cards.push_back(card_at("a", Point{668, 700}, 0.45f));
        b.state.table.player.hero = card_at("hero", Point{668, 700}, kHeroScale);
        // First a frame with a click, double click and held button, then one with the release.
        // Both run on the same Board, so a card picked up by the first would be dropped by the
        // second.
        for (const bool press : {true, false}) {
            MatchInput in = b.at(Point{668, 700});
            in.double_click = press;
            in.pressed = press;
            in.down = press;
            in.released = !press;
            in.space = true;
            EXPECT_TRUE(b.frame(in).empty());
        }
        EXPECT_FALSE(b.state.table.player.hand.cards[0].hovered);
        EXPECT_FALSE(b.state.table.player.hero->dragged);
        EXPECT_FALSE(b.dragging);
    }
}

TEST(MatchFrame, PassSurrenderAndChatLeaveFromTheFrame) {
    const Packet pass = packet::GamePlayPass{Id{"g"}};
    struct Case {
        const char* name;
        GamePhase phase;
        bool own_turn;
        bool clicked;
        bool space;
        bool collapsed;
        std::vector<Packet> sent;
    };
    // The second row has two reasons to pass in one frame and must still send a single packet. In
    // the fifth the missing turn stops the click and Space alike.
    const Case cases[] = {
        {"Pass clicked on the own turn", GamePhase::GameInProgress, true, true, false, false, {pass}},
        {"Pass and Space in one frame: one pass", GamePhase::GameInProgress, true, true, true, true, {pass}},
        {"Space with the chat collapsed", GamePhase::GameInProgress, true, false, true, true, {pass}},
        {"Space with the chat open", GamePhase::GameInProgress, true, false, true, false, {}},
        {"Pass clicked out of turn", GamePhase::GameInProgress, false, true, true, true, {}},
        {"Pass clicked once the match is over", GamePhase::GameFinished, true, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        b.state.phase = c.phase;
        if (!c.own_turn)
            b.state.current_move.pid = Id{"them"};
        MatchInput in = b.at(Point{});
        in.pass_clicked = c.clicked;
        in.space = c.space;
        in.chat_collapsed = c.collapsed;
        EXPECT_EQ(b.frame(in), c.sent);
    }

    Board b;
    // A round ability is set beforehand so that the test can see the surrender click take it away.
    b.state.round_ability = RoundAbility{};
    PlayerPublicProfile me;
    me.id = Id{"me"};
    PlayerPublicProfile them;
    them.id = Id{"them"};
    b.state.table.player.profile = me;
    b.state.table.enemy.profile = them;
    MatchInput in = b.at(Point{});
    in.surrender_clicked = true;
    in.chat = "gg";
    // The chat line is stamped from the frame's own time, not from a fresh clock reading. That
    // lets the whole packet be compared for equality.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(in.now.time_since_epoch()).count();
    // The vectors compare in order, so the surrender has to come before the chat line.
    EXPECT_EQ(b.frame(in), (std::vector<Packet>{packet::GameSurrender{},
                                                packet::Chat{Id{"g"}, ChatMessage{Id{"me"}, ms, "gg"}}}));
    EXPECT_FALSE(b.state.round_ability) << "the box goes with the click";
    // The same input goes in again with the click and the chat text still set. The round ability
    // is put back to show that a finished match leaves it alone.
    b.state.phase = GamePhase::GameFinished;
    b.state.round_ability = RoundAbility{};
    EXPECT_TRUE(b.frame(in).empty()) << "neither once the match is over";
    EXPECT_TRUE(b.state.round_ability);
}

TEST(MatchFrame, TheRoundAbilityHidesAfterTenSeconds) {
    Board b;
    const auto now = std::chrono::system_clock::now();
    // Nine seconds have passed in the first frame and exactly ten in the second, so the limit
    // itself already counts as over. The time comes in with the input, which spares the test any
    // waiting.
    b.state.round_started = now - std::chrono::seconds(9);
    MatchInput in = b.at(Point{});
    in.now = now;
    b.frame(in);
    EXPECT_TRUE(b.state.show_round_ability);
    in.now = now + std::chrono::seconds(1);
    b.frame(in);
    EXPECT_FALSE(b.state.show_round_ability);
}

}  // namespace
}  // namespace quillfen
