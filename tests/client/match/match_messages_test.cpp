// The server's match messages drained by the match scene: a match from found to
// finished, the notices and who gets them, the chat's bound, a second match starting
// clean, and packets out of order or of other kinds.
#include "match/match_messages.hpp"

#include <gtest/gtest.h>

#include "core/scene_inboxes.hpp"
#include "match/chat_window.hpp"
#include "match/match_fixture.hpp"
#include "match/match_windows.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using testing::kMe;
using testing::kYou;

Card face(const std::string& key) {
    Card c;
    c.id = key;
    c.attack = 2;
    return c;
}

// The default carries both players' profiles. A test passes a shorter list to leave some out, or
// another id to change the opponent. The match id is the same for each packet built here.
Packet found(std::vector<Id> profiles = {kMe, kYou}, std::int64_t bid_timeout = 30) {
    GameFoundMessage m;
    m.id = Id{"match1"};
    for (const Id& id : profiles)
        m.profiles[id] = PlayerPublicProfile{id, "name of " + id.text, 1000, 1, 1, 0};
    m.bid_timeout = bid_timeout;
    return packet::GameFound{m};
}

Packet started(const std::string& enemy = kYou.text, bool hero = true) {
    GameStartedMessage m;
    m.id = Id{"match1"};
    // The opponent holds the first move, so the start of a match does not make it the local
    // player's turn.
    m.turn = GameNextTurnMessage{kYou, 123456};
    m.bank = 50;
    m.enemy_id = Id{enemy};
    m.player_id = kMe;
    if (hero)
        m.player_hero = std::pair{Id{"hero1"}, face("king_arthur")};
    return packet::GameStarted{m};
}

Packet round_start() {
    GameRoundStartMessage m;
    // The ogre is added before the elf on purpose of order: a hand kept in the order of adding
    // would come out the wrong way round.
    m.player_hand.add(Id{"h2"}, face("ogre"));
    m.player_hand.add(Id{"h1"}, face("elf"));
    for (const char* id : {"d1", "d2", "d3"})
        m.player_deck.add(Id{id}, face("imp"));
    // For the opponent the message carries ids without faces, which is why those cards are dealt
    // face down.
    m.enemy_hand.ids = {Id{"e1"}, Id{"e2"}};
    m.enemy_deck.ids = {Id{"f1"}, Id{"f2"}, Id{"f3"}, Id{"f4"}};
    return packet::GameRoundStart{m};
}

// The rating change and the gold are fixed at 12 and 40, the numbers the rewards test looks for.
Packet finished(GameResult result, std::vector<CraftItemStack> items = {}) {
    GameFinishedMessage m;
    m.result = std::move(result);
    m.items = std::move(items);
    m.rating_change = 12;
    m.gold = 40;
    return packet::GameFinished{m};
}

// Drives the scene as a client frame would: drain puts packets into the inbox and lets the scene
// consume them, then the test reads the scene's state, its sounds and the app's notices.
class MatchMessages : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The expected positions of the hero and the coins are worked out from this size.
        rl().screen_size = Point{1600, 900};
        // No match window may be open when a test begins, or a check that one was closed would say
        // nothing.
        for (std::string_view id : kMatchWindows)
            rl().gui_close_window(std::string(id));
        // Records the names in the order they are played and leaves out the volume.
        scene->sound = [this](std::string_view name, float) { sounds.emplace_back(name); };
        // Messages are told apart as the player's own or the opponent's by this id.
        client.app->alter_state([](GlobalState& s) { s.player_id = "me"; });
    }

    // Packets go straight into the queue, past the filter and the limit of MatchInbox::push, and
    // are all consumed in one call. The queue's lock lasts for one statement at a time, so it is
    // free again when the scene needs it. A test must likewise not hold the scene's state while
    // calling this.
    void drain(std::vector<Packet> packets) {
        for (Packet& p : packets)
            inbox->queue.lock()->push_back(std::move(p));
        scene->consume_net();
    }

    // Takes the notices out, so each call returns just those added since the last one. Copying and
    // clearing happen under one lock, and no notice can slip in between.
    std::vector<Notice> notices() {
        auto queue = client.app->notices.lock();
        std::vector<Notice> out(queue->begin(), queue->end());
        queue->clear();
        return out;
    }

    // Members are initialised in the order they are declared. The client has to come first,
    // because the scene and the inbox are fetched from its services.
    testing::ClientServices client;
    std::shared_ptr<PvpScene> scene = client.services->get<PvpScene>();
    std::shared_ptr<MatchInbox> inbox = client.services->get<MatchInbox>();
    std::vector<std::string> sounds;
};

TEST_F(MatchMessages, FoundStartedAndRoundStartInOneFrameDealRoundOne) {
    // Opened beforehand so that the check further down proves the messages closed it.
    rl().gui_create_window(std::string(kRoundAbilityWindow), Animation{}, Rect{0, 0, 10, 10}, false, false,
                           false, std::nullopt, 0);
    drain({found(), started(), round_start()});
    // Taken after the drain and held to the end of the test, which therefore drains nothing more.
    auto state = scene->state.lock();
    EXPECT_TRUE(inbox->queue.lock()->empty());
    EXPECT_EQ(state->phase, GamePhase::GameInProgress);
    EXPECT_EQ(state->round, 1u);
    EXPECT_EQ(state->game_id, Id{"match1"});
    EXPECT_EQ(state->bank, 50);
    EXPECT_EQ(state->bid_timeout, std::chrono::seconds{30});
    EXPECT_EQ(state->current_move.pid, kYou);
    EXPECT_EQ(state->current_move.move_end, 123456);
    EXPECT_FALSE(state->enemy_is_bot);
    EXPECT_TRUE(state->show_round_ability);
    EXPECT_FALSE(rl().gui_has_window(std::string(kRoundAbilityWindow)));
    EXPECT_EQ(sounds, (std::vector<std::string>{"gui_coins", "gui_shuffle"}));

    const Table& t = state->table;
    EXPECT_EQ(t.player.profile->name, "name of me");
    EXPECT_EQ(t.enemy.profile->name, "name of you");
    // The local hand in key order, then sorted by name; the opponent's in list order.
    ASSERT_EQ(t.player.hand.cards.size(), 2u);
    EXPECT_EQ(t.player.hand.cards[0].name, "Elf");
    EXPECT_EQ(t.player.hand.cards[1].name, "Ogre");
    EXPECT_EQ(t.enemy.hand.cards.size(), 2u);
    EXPECT_EQ(t.enemy.hand.cards[0].id, Id{"e1"});
    EXPECT_TRUE(t.enemy.hand.cards[0].tex_name.empty());  // face down
    EXPECT_EQ(t.player.deck.cards.size(), 3u);
    EXPECT_EQ(t.enemy.deck.cards.size(), 4u);
    // Cards in the deck exist from the deal on but are not drawn, while those in the hand are.
    for (const RenderCard& c : t.player.deck.cards)
        EXPECT_FALSE(c.visible);
    for (const RenderCard& c : t.player.hand.cards) {
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.transition_from || c.transition_to);  // laid out: flying from the pile
        EXPECT_TRUE(std::holds_alternative<animation::Way>(c.animation));
    }
    // The hero drops in from above the screen, turning once, to its resting place.
    ASSERT_TRUE(t.player.hero);
    EXPECT_EQ(t.player.hero->id, Id{"hero1"});
    // The start height is checked as a range, from -600 up to but not including -200, all of it
    // above the screen's top edge at 0.
    EXPECT_GE(t.player.hero->pos.y, -600);
    EXPECT_LT(t.player.hero->pos.y, -200);
    EXPECT_FLOAT_EQ(t.player.hero->rotation, -360);
    // std::get throws if the animation is of another kind and at throws if it has no steps, so
    // either mistake fails the test here.
    const auto& entrance = std::get<animation::Way>(t.player.hero->animation).steps.at(0);
    EXPECT_EQ(entrance.way, (Way{1600 - 128 - 32, 600, 1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(entrance.time_left, 1.0f);

    auto coins = scene->coins.lock();
    ASSERT_EQ(coins->size(), 15u);
    for (const CoinSprite& coin : *coins) {
        const auto& step = std::get<animation::Way>(coin.animation).steps.at(0);
        // The coins head for y 648: half the screen's height of 900, plus 198.
        EXPECT_EQ(step.way, (Way{74, 450 + 198, 1.0f, 0.0f}));
        // Travel time is held to a range because it need not be the same for each coin.
        EXPECT_GE(step.time_left, 1.2f);
        EXPECT_LT(step.time_left, 1.5f);
        EXPECT_GE(coin.pos.x, 200);
        EXPECT_FALSE(coin.hidden);
    }
}

TEST_F(MatchMessages, NoticesGoOnlyToTheRightPlayer) {
    struct Case {
        const char* name;
        Packet packet;
        std::vector<std::pair<ServerMessageType, std::string>> want;
    };
    using enum ServerMessageType;
    // The cases run one after another in a single match, which is why the finishing ones come
    // last. The second and third show that a further result is still announced after the match has
    // finished.
    const Case cases[] = {
        {"my turn", packet::GameNextTurn{{kMe, 1}}, {{Info, "Your turn"}}},
        {"their turn", packet::GameNextTurn{{kYou, 1}}, {}},
        {"they passed", packet::GamePlayerPassed{kYou}, {{Info, "Opponent passed"}}},
        {"I passed", packet::GamePlayerPassed{kMe}, {}},
        {"a draw", finished(game_result::Draw{}), {{Info, "Draw!"}}},
        {"I won", finished(game_result::Winner{kMe, 2, 1}), {{Info, "YOU WON !"}}},
        {"they won", finished(game_result::Winner{kYou, 2, 1}), {{Danger, "You lost ;("}}},
    };
    drain({found(), started()});
    // Throws away what the setup announced, so that the first case starts with none.
    notices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One packet at a time, so the notices that follow can only come from it.
        drain({c.packet});
        std::vector<std::pair<ServerMessageType, std::string>> got;
        for (const Notice& n : notices())
            got.emplace_back(n.kind, n.text);
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(MatchMessages, WithoutALocalIdEveryoneIsTheOpponent) {
    client.app->alter_state([](GlobalState& s) { s.player_id.reset(); });
    // All three packets name "me", which would normally be the local player. With no local id the
    // turn brings no notice, the pass reads as the opponent's and the win as a loss. The notices
    // also come without a GameStarted.
    drain({found(), packet::GameNextTurn{{kMe, 1}}, packet::GamePlayerPassed{kMe},
           finished(game_result::Winner{kMe, 2, 1})});
    std::vector<std::string> texts;
    for (const Notice& n : notices())
        texts.push_back(n.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Opponent passed", "You lost ;("}));
}

TEST_F(MatchMessages, OnlySixLowerCaseXsAreABot) {
    // Five and seven letters fail as well as capitals, so both the length and the case have to
    // match exactly.
    const std::pair<const char*, bool> cases[] = {
        {"xxxxxx", true}, {"xxxxx", false}, {"xxxxxxx", false}, {"XXXXXX", false}, {"you", false}};
    for (const auto& [id, bot] : cases) {
        // Each round finds and starts a match again, so a verdict left over from the previous id
        // would show.
        drain({found(), started(id)});
        EXPECT_EQ(scene->state.lock()->enemy_is_bot, bot) << id;
    }
}

TEST_F(MatchMessages, BidsAndRoundEndsAreRecorded) {
    // Both are taken right after GameFound, with no GameStarted before them.
    drain({found(), packet::GameEnemyPlacedBid{}, packet::GameRoundEnd{game_result::Winner{kMe, 3, 1}}});
    auto state = scene->state.lock();
    EXPECT_TRUE(state->enemy_bid_placed);
    EXPECT_TRUE(state->round_ended);
    ASSERT_EQ(state->round_results.size(), 1u);
    EXPECT_EQ(state->round_results[0], (GameResult{game_result::Winner{kMe, 3, 1}}));
}

TEST_F(MatchMessages, TheChatKeepsTheLatestLinesAndScrollsToTheEnd) {
    drain({found()});
    ScrollPanelState panel;
    // A height that fits no number of lines: 500 lines would make 500 * 32 = 16000. The expected
    // scroll of -1234 can thus come only from the panel's own content.
    panel.content = Rect{0, 0, 300, 1234};
    rl().scroll_panels[std::string(kChatPanel)] = panel;
    std::vector<Packet> lines;
    for (int i = 0; i < 501; ++i)
        lines.push_back(packet::Chat{Id{"match1"}, ChatMessage{kYou, i, "line " + std::to_string(i)}});
    drain(std::move(lines));
    auto state = scene->state.lock();
    ASSERT_EQ(state->chat.size(), 500u);
    EXPECT_EQ(state->chat.front().text, "line 1");
    EXPECT_EQ(state->chat.back().text, "line 500");
    EXPECT_FLOAT_EQ(rl().scroll_panels.at(std::string(kChatPanel)).scroll.y, -1234);
    rl().scroll_panels.erase(std::string(kChatPanel));
}

TEST_F(MatchMessages, AChatLineIsCutToItsLimitOnACharacterBoundary) {
    drain({found()});
    // 511 bytes of "a", then a two-byte character across the limit, then more.
    const std::string text = std::string(511, 'a') + "\xc3\xa9" + std::string(100'000, 'b');
    // Cutting in the middle of the two-byte character would leave half of it, which is not valid
    // UTF-8, so the cut falls back to 511 bytes. The overlong pid is cut by its own limit. The
    // short line after it shows that text within the limits passes unchanged.
    drain({packet::Chat{Id{"match1"}, ChatMessage{Id{std::string(10'000, 'p')}, 1, text}},
           packet::Chat{Id{"match1"}, ChatMessage{kYou, 2, "short"}}});
    auto state = scene->state.lock();
    ASSERT_EQ(state->chat.size(), 2u);
    EXPECT_EQ(state->chat[0].text, std::string(511, 'a'));
    EXPECT_EQ(state->chat[0].pid.text.size(), kChatPidLimit);
    EXPECT_EQ(state->chat[1].text, "short");
    EXPECT_EQ(state->chat[1].pid, kYou);
}

TEST_F(MatchMessages, ASecondMatchStartsClean) {
    // Fills as much of the state as one match can, so that the next GameFound has something to
    // clear.
    drain({found(), started(), round_start(), packet::GameEnemyPlacedBid{},
           packet::GameRoundEnd{game_result::Draw{}}, packet::Chat{Id{"match1"}, ChatMessage{kYou, 1, "gg"}},
           finished(game_result::Winner{kMe, 2, 0})});
    {
        // The block releases the state before the next drain, which needs it.
        auto state = scene->state.lock();
        // Set by hand, since none of the packets above places the player's own bid.
        state->bid = 20;
        EXPECT_EQ(state->phase, GamePhase::GameFinished);
    }
    rl().gui_create_window(std::string(kDoneWindow), Animation{}, Rect{0, 0, 10, 10}, true, false, false,
                           std::nullopt, kWindowModal);
    rl().gui_create_window(std::string(kChatWindow), Animation{}, Rect{0, 0, 10, 10}, false, true, true,
                           std::nullopt, 0);
    // Confirms that the modal window raised the layer. Without this the later check for 0 could
    // pass with nothing having been reset.
    ASSERT_EQ(rl().gui_layer, 1u);
    // The match id is "match1" again, so the reset cannot depend on the id having changed.
    drain({found({kMe, Id{"other"}})});
    EXPECT_FALSE(rl().gui_has_window(std::string(kDoneWindow)));
    EXPECT_FALSE(rl().gui_has_window(std::string(kChatWindow)));
    EXPECT_EQ(rl().gui_layer, 0u);
    auto state = scene->state.lock();
    EXPECT_EQ(state->phase, GamePhase::GameBidPhase);
    EXPECT_EQ(state->bid, 0);
    EXPECT_FALSE(state->enemy_bid_placed);
    EXPECT_TRUE(state->round_results.empty());
    EXPECT_TRUE(state->chat.empty());
    EXPECT_EQ(state->round, 0u);
    EXPECT_EQ(state->rating_change, 0);
    EXPECT_FALSE(state->winner);
    EXPECT_FALSE(state->won_items);
    EXPECT_FALSE(state->round_ability);
    // The opponent's profile comes with GameFound, while the id in the table waits for
    // GameStarted. In between the two do not agree, and code must not take one as proof of the
    // other.
    EXPECT_EQ(state->table.enemy.profile->name, "name of other");
    EXPECT_FALSE(state->table.enemy.id);  // until the match start
    // The board keeps the previous match's cards until the start and the deal replace them.
    EXPECT_EQ(state->table.player.hand.cards.size(), 2u);
}

TEST_F(MatchMessages, AFoundMatchWithoutProfilesIsRecordedAndTheChatKeepsItsNames) {
    // Missing profiles do not stop the match: it starts, and its chat lines are kept.
    drain({found({}), started(), packet::Chat{Id{"match1"}, ChatMessage{kYou, 1, "hi"}},
           packet::Chat{Id{"match1"}, ChatMessage{Id{""}, 2, "mine"}},
           packet::Chat{Id{"match1"}, ChatMessage{kMe, 3, "me too"}}});
    auto state = scene->state.lock();
    EXPECT_FALSE(state->table.player.profile);
    EXPECT_FALSE(state->table.enemy.profile);
    // Without both profiles every named line is "Unknown"'s and an empty pid the player's.
    const ChatNames names = chat_names(state->table.player.profile, state->table.enemy.profile);
    std::vector<std::string> shown;
    for (const ChatMessage& line : state->chat)
        shown.push_back(chat_line(line, names).text);
    EXPECT_EQ(shown, (std::vector<std::string>{"[Unknown]: hi", "[Player]: mine", "[Unknown]: me too"}));
    // The two sides are reported separately, so each missing profile has a record of its own.
    const std::string records = log_text();
    EXPECT_NE(records.find("carries no profile of the local player"), std::string::npos) << records;
    EXPECT_NE(records.find("carries no profile of the opponent"), std::string::npos);
}

TEST_F(MatchMessages, PacketsOutOfOrderAreLoggedAndIgnored) {
    // Nothing has been found yet, so neither packet has a match to apply to.
    drain({round_start(), packet::GameStateMutation{{mutation::NewBank{7}}}});
    {
        auto state = scene->state.lock();
        EXPECT_EQ(state->round, 0u);
        EXPECT_TRUE(state->table.player.hand.cards.empty());
        EXPECT_EQ(state->bank, 0);
    }
    // A found match is not enough for a deal. The round counter stays at 0 until GameStarted has
    // come.
    drain({found(), round_start()});
    EXPECT_EQ(scene->state.lock()->round, 0u);
    const std::string records = log_text();
    EXPECT_NE(records.find("GameRoundStart before the match started: skipped"), std::string::npos) << records;
    EXPECT_NE(records.find("GameStateMutation skipped"), std::string::npos);
    // The match then goes on.
    drain({started(), round_start(), packet::GameStateMutation{{mutation::NewBank{7}}}});
    EXPECT_EQ(scene->state.lock()->round, 1u);
    EXPECT_EQ(scene->state.lock()->bank, 7);
}

TEST_F(MatchMessages, RewardsReachOnlyALoadedInventory) {
    CraftItemStack sulfur{CraftItem{"sulfur", Tier{1}, std::nullopt}, 3};
    // With no inventory loaded, the scene still records the winnings for display, but the app's
    // inventory stays empty instead of being created.
    drain({found(), started(), finished(game_result::Winner{kMe, 1, 0}, {sulfur})});
    {
        auto state = scene->state.lock();
        ASSERT_TRUE(state->won_items);
        EXPECT_EQ(state->won_items->size(), 1u);
        EXPECT_EQ(state->gold_won, 40);
        EXPECT_EQ(state->rating_change, 12);
    }
    EXPECT_FALSE(client.app->inventory.lock()->has_value());
    client.app->inventory.assign(PlayerLocalInventory{});
    // Two stacks of three of the same item merge into one entry of 6. It is not 9: the three won
    // before the inventory was loaded are not added afterwards.
    drain({finished(game_result::Winner{kMe, 1, 0}, {sulfur, sulfur})});
    auto inventory = client.app->inventory.lock();
    ASSERT_EQ((*inventory)->items.vec.size(), 1u);
    EXPECT_EQ((*inventory)->items.vec[0].num, 6u);
}

TEST_F(MatchMessages, OtherKindsAreDroppedAndTheQueueEmptied) {
    drain({found(), started()});
    // drain bypasses the filter in push, so here it is consume_net that has to drop these kinds,
    // and still leave the queue empty.
    drain({packet::GameSearching{}, packet::MarketSellOk{}, packet::GamePlayCard{}});
    EXPECT_TRUE(inbox->queue.lock()->empty());
    // The match the kinds arrived in goes on untouched.
    EXPECT_EQ(scene->state.lock()->phase, GamePhase::GameInProgress);
    EXPECT_EQ(scene->state.lock()->game_id, Id{"match1"});
    // The same choice of kinds that push makes, asked directly.
    EXPECT_FALSE(MatchInbox::applies(packet::GameSearching{}));
    EXPECT_FALSE(MatchInbox::applies(packet::GamePlayCard{}));
    EXPECT_TRUE(MatchInbox::applies(packet::Chat{}));
    EXPECT_TRUE(MatchInbox::applies(packet::GameStateMutation{}));
}

TEST(MatchInbox, KeepsOnlyWhatTheMatchAppliesAndDropsTheOldestWhenFull) {
    // Capturing starts before the first push so that the record of the full queue is caught.
    const std::string log = test::capture_log("match_inbox_full");
    MatchInbox inbox;
    inbox.push(packet::GameSearching{});
    inbox.push(packet::MarketSellOk{});
    EXPECT_TRUE(inbox.queue.lock()->empty());
    // The move end numbers the packets. With three more than the limit, 0, 1 and 2 are dropped,
    // leaving 3 at the front and the limit + 2 at the back.
    for (std::size_t i = 0; i < kMatchQueueLimit + 3; ++i)
        inbox.push(packet::GameNextTurn{{kMe, static_cast<std::int64_t>(i)}});
    auto queue = inbox.queue.lock();
    ASSERT_EQ(queue->size(), kMatchQueueLimit);
    EXPECT_EQ(std::get<packet::GameNextTurn>(queue->front()).message.move_end, 3);
    EXPECT_EQ(std::get<packet::GameNextTurn>(queue->back()).message.move_end,
              static_cast<std::int64_t>(kMatchQueueLimit + 2));
    EXPECT_NE(test::read_file(log).find("Match queue full"), std::string::npos);
}

TEST(BidTimeoutSpan, HeldInsideTheTimeSpansRange) {
    EXPECT_EQ(bid_timeout_span(30), std::chrono::seconds{30});
    EXPECT_EQ(bid_timeout_span(-5), std::chrono::seconds{-5});
    // A signed 64-bit count of nanoseconds ends at 9,223,372,036 whole seconds. Larger values are
    // held there, as converting them to nanoseconds would overflow; negative ones inside the range
    // pass unchanged.
    EXPECT_EQ(bid_timeout_span(std::numeric_limits<std::int64_t>::max()),
              std::chrono::seconds{9'223'372'036});
    EXPECT_EQ(bid_timeout_span(std::numeric_limits<std::int64_t>::min()),
              std::chrono::seconds{-9'223'372'036});
}

TEST(CurrentMove, UpdateStampsTheLocalClock) {
    CurrentMove move{Id{"x"}, 0, 0};
    // Read before the update and cut to whole milliseconds in the same unit, so an update within
    // the same millisecond still satisfies the check for not being earlier.
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    move.update(GameNextTurnMessage{Id{"p"}, 42});
    EXPECT_EQ(move.pid, Id{"p"});
    EXPECT_EQ(move.move_end, 42);
    EXPECT_GE(move.started_ms, before);
}

TEST(PvpStateDefaults, BeforeTheFirstMatch) {
    const PvpState s;
    EXPECT_EQ(s.bid_started, std::chrono::system_clock::time_point{});
    EXPECT_EQ(s.bid_timeout.count(), 0);
    EXPECT_EQ(s.chat_limit, 500u);
    EXPECT_EQ(s.phase, GamePhase::GameBidPhase);
    // The pid before the first turn is a placeholder of seven characters, not an empty string, so
    // testing it for emptiness does not tell whether a turn has been announced.
    EXPECT_EQ(s.current_move.pid.text.size(), 7u);
    // The ids are optional and both start out unset.
    EXPECT_FALSE(s.table.player.id || s.table.enemy.id);
}

}  // namespace
}  // namespace quillfen
