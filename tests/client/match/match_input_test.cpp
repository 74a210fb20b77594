// The match board's frame over plain input: the drop zone, hover and pick-up, playing by
// drop and by double click, the hero, the rows, the coins, the scores and Space.
#include "match/match_input.hpp"

#include <gtest/gtest.h>

#include "match/board_layout.hpp"

namespace quillfen {
namespace {

constexpr Point kScreen{1336.0f, 900.0f};
constexpr float kDt = 1.0f / 120.0f;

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

struct Board {
    Board() {
        state.game_id = Id{"g"};
        state.phase = GamePhase::GameInProgress;
        state.table.player.id = Id{"me"};
        state.table.enemy.id = Id{"them"};
        state.current_move.pid = Id{"me"};
    }
    MatchInput at(Point mouse) const {
        MatchInput in;
        in.screen = kScreen;
        in.mouse = mouse;
        in.chat_collapsed = true;
        in.now = std::chrono::system_clock::now();
        return in;
    }
    std::vector<Packet> frame(const MatchInput& in) { return update_match_board(state, dragging, in, kDt); }

    PvpState state;
    bool dragging = false;
};

Packet played(const char* id) {
    return packet::GamePlayCard{Id{"g"}, incoming_card::Card{Id{id}}};
}

TEST(DropZone, TheOverlapIsStrict) {
    const Rect zone = drop_zone(kScreen);
    EXPECT_EQ(zone, (Rect{234, 337.5f, 1068, 225}));
    EXPECT_FALSE(overlaps(Rect{0, 100, 234, 100}, zone)) << "right edge on the zone's left edge";
    EXPECT_TRUE(overlaps(Rect{0, 337, 234.5f, 100}, zone));
    EXPECT_FALSE(overlaps(Rect{500, 562.5f, 10, 10}, zone)) << "top edge on the zone's bottom edge";
}

TEST(MouseOnCard, FollowsTheCardsRotation) {
    RenderCard card = card_at("a", Point{500, 500}, 0.5f);  // 128 x 196
    EXPECT_TRUE(mouse_on_card(card, Point{436, 402}));
    EXPECT_FALSE(mouse_on_card(card, Point{435, 402}));
    // Turned about its unrotated top-left corner (372, 402): 196 wide to the left of it, 128 down.
    card.rotation = 90.0f;
    EXPECT_TRUE(mouse_on_card(card, Point{300, 450}));
    EXPECT_FALSE(mouse_on_card(card, Point{500, 450}));
    EXPECT_FALSE(mouse_on_card(card, Point{300, 540}));
}

TEST(SpacePasses, OnlyCollapsedChatRunningMatchOwnTurn) {
    struct Case {
        bool collapsed;
        GamePhase phase;
        bool turn;
        bool passes;
    };
    const Case cases[] = {
        {true, GamePhase::GameInProgress, true, true},   {false, GamePhase::GameInProgress, true, false},
        {true, GamePhase::GameBidPhase, true, false},    {true, GamePhase::GameFinished, true, false},
        {true, GamePhase::GameInProgress, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(space_passes(c.collapsed, c.phase, c.turn), c.passes);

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
    b.state.table.player.hand.cards.push_back(card_at("low", home, 0.45f));
    b.state.table.player.hand.cards.push_back(card_at("top", home, 0.45f));
    MatchInput in = b.at(home);
    b.frame(in);
    const auto& hand = b.state.table.player.hand.cards;
    EXPECT_TRUE(hand[1].hovered) << "the last card wins the hover";
    EXPECT_FALSE(hand[0].hovered);
    EXPECT_EQ(hand[1].draw_order, 2);

    in.pressed = true;
    b.frame(in);
    EXPECT_TRUE(hand[1].dragged);
    EXPECT_TRUE(b.dragging);
    EXPECT_FLOAT_EQ(hand[1].scale, 0.45f * 1.2f);

    in = b.at(Point{700, 450});
    b.frame(in);
    EXPECT_EQ(hand[1].pos, (Point{700, 450})) << "held cards follow the mouse";
    EXPECT_FALSE(hand[0].hovered) << "no hover while a card is held";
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
    b.frame(in);
    in.released = true;
    EXPECT_TRUE(b.frame(in).empty());
    const RenderCard& card = b.state.table.player.hand.cards[0];
    EXPECT_FALSE(card.dragged);
    EXPECT_EQ(card.pos, (Point{1200, 850}));
    EXPECT_TRUE(std::holds_alternative<animation::Jitter>(card.animation));
}

TEST(HandInput, ADoubleClickPlaysOnlyOffTheGuiAndWithoutAModalWindow) {
    struct Case {
        bool over_gui;
        std::uint32_t layer;
        bool plays;
    };
    for (const Case c : {Case{false, 0, true}, Case{true, 0, false}, Case{false, 1, false}}) {
        Board b;
        b.state.table.player.hand.cards.push_back(card_at("a", Point{668, 700}, 0.45f));
        MatchInput in = b.at(Point{668, 700});
        in.double_click = true;
        in.over_gui = c.over_gui;
        in.gui_layer = c.layer;
        EXPECT_EQ(b.frame(in).size(), c.plays ? 1u : 0u) << c.over_gui << " " << c.layer;
        EXPECT_FALSE(b.state.table.player.hand.cards[0].dragged) << "nor is it picked up";
    }
}

TEST(HeroInput, PlayedOnlyOnTheOwnTurn) {
    for (const bool turn : {true, false}) {
        Board b;
        if (!turn)
            b.state.current_move.pid = Id{"them"};
        const Point rest = hero_default_pos(256.0f * 0.8f, kScreen);
        RenderCard hero = card_at("hero", rest, 0.8f);
        b.state.table.player.hero = hero;
        MatchInput in = b.at(rest);
        b.frame(in);
        in.pressed = true;
        b.frame(in);
        ASSERT_TRUE(b.state.table.player.hero->dragged);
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
        in.down = true;
        in.gui_layer = layer;
        b.frame(in);
        const RenderCard& card = b.state.table.enemy.row.cards[0];
        EXPECT_EQ(card.dragged, layer == 0);
        b.frame(in);
        EXPECT_FLOAT_EQ(card.scale, layer == 0 ? 1.0f : row);
    }
}

TEST(Scores, OwnAttackLessTheOtherRowsDebuff) {
    Table table;
    table.player.row.cards = {card_at("a", {}, 1, 5, 1), card_at("b", {}, 1, 4, 0)};
    table.enemy.row.cards = {card_at("c", {}, 1, 3, 2)};
    update_scores(table);
    EXPECT_EQ(table.player.score, 9 - 2);
    EXPECT_EQ(table.enemy.score, 3 - 1);
}

TEST(Coins, OneFinishedCoinLeavesPerFrame) {
    std::vector<CoinSprite> coins(3);
    for (CoinSprite& coin : coins)
        coin.animation = animation::Way{};  // already at the bank
    coins[1].animation = Animation::way_to(Way{74, 600, 1, 0}, 5.0f);
    advance_coins(coins, kDt);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_FALSE(std::get<animation::Way>(coins[1].animation).steps.empty()) << "the last finished one went";
    advance_coins(coins, kDt);
    EXPECT_EQ(coins.size(), 1u);
}

TEST(MatchFrame, NothingHappensWithoutAGameId) {
    Board b;
    b.state.game_id.reset();
    b.state.table.player.hand.cards.push_back(card_at("a", Point{668, 700}, 0.45f));
    MatchInput in = b.at(Point{668, 700});
    in.double_click = true;
    in.space = true;
    EXPECT_TRUE(b.frame(in).empty());
    EXPECT_FALSE(b.state.table.player.hand.cards[0].hovered);
}

TEST(MatchFrame, TheRoundAbilityHidesAfterTenSeconds) {
    Board b;
    const auto now = std::chrono::system_clock::now();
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
