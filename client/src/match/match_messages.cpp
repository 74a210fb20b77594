/*
 * Applies one server packet to the match state through a visitor with one overload per packet
 * kind. A match runs through them in order: GameFound clears what the last match left and opens
 * the bid phase, GameStarted sets both player ids and the hero, each GameRoundStart deals decks
 * and hands anew, and GameFinished stores the result. The round start depends on the ids and the
 * phase set by the match start and is skipped without them. Besides the state, the handlers push
 * notices, play sounds, close windows and add coins through the frame.
 */
#include "match/match_messages.hpp"

#include <limits>   // the time span's range
#include <string>   // texts
#include <utility>  // move
#include <variant>  // packets and results

#include "core/app/app.hpp"           // state, notices, inventory, loader
#include "core/app/notice.hpp"        // turn and result notices
#include "lib/log.hpp"                // records
#include "match/board_mutations.hpp"  // GameStateMutation
#include "match/match_cards.hpp"      // dealt cards
#include "match/match_outcome.hpp"    // the result notice
#include "match/match_windows.hpp"    // windows closed
#include "toolkit/random.hpp"         // coin times
#include "toolkit/rect.hpp"           // random points
#include "toolkit/rl_backend.hpp"     // windows and the chat panel

namespace quillfen {

namespace {

using Clock = std::chrono::system_clock;

// The coins fly to the bank beside the side panel.
constexpr float kCoinBankX = 74.0f;
constexpr float kCoinBankBelowMiddle = 198.0f;
constexpr float kCoinAreaLeft = 200.0f;
// The hero drops in from a band above the screen in 1 s, turning once.
constexpr float kHeroEntranceTime = 1.0f;
constexpr float kHeroEntranceTop = -600.0f;
constexpr float kHeroEntranceHeight = 400.0f;
constexpr float kHeroEntranceRotation = -360.0f;
constexpr float kCardWidth = 256.0f;
// Whole seconds a nanosecond time span can hold.
constexpr std::int64_t kMaxSpanSeconds = std::numeric_limits<std::int64_t>::max() / 1'000'000'000;

void push_notice(App& app, ServerMessageType kind, std::string text) {
    app.notices.lock()->push_back(Notice{.kind = kind, .text = std::move(text)});
}

// An unset local id matches nobody, so the answer is then false for every id.
bool is_local(const PvpState& state, const Id& id) {
    return state.table.player.id && *state.table.player.id == id;
}

void close_windows(std::initializer_list<std::string_view> ids) {
    RlBackend& backend = rl();
    for (std::string_view id : ids)
        backend.gui_close_window(std::string(id));
}

// Cuts the text to at most limit bytes, never inside a UTF-8 sequence.
void cut_text(std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return;
    // Steps back while the first byte to be cut is a continuation byte. With limit 4, "abcé" has 5
    // bytes and byte 4 is the second half of é, so the cut moves to 3 and leaves "abc".
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
        --end;
    text.resize(end);
}

// Built anew for each packet, so all the times one handler stores come from the same instant.
struct Applier {
    PvpState& state;
    MatchFrame& frame;
    Clock::time_point now = Clock::now();

    Table& table() { return state.table; }

    void operator()(const packet::GameEnemyPlacedBid&) { state.enemy_bid_placed = true; }

    void operator()(const packet::GameRoundEnd& p) {
        state.round_results.push_back(p.result);
        state.round_ended = true;
    }

    void operator()(const packet::GameNextTurn& p) {
        // The update comes first, since the notice depends on whose turn it is now.
        state.current_move.update(p.message);
        if (is_local(state, state.current_move.pid))
            push_notice(frame.app, ServerMessageType::Info, "Your turn");
    }

    void operator()(const packet::GamePlayerPassed& p) {
        if (!is_local(state, p.player))
            push_notice(frame.app, ServerMessageType::Info, "Opponent passed");
    }

    void operator()(const packet::Chat& p) {
        // The packet is const, so a copy is shortened. Both limits count bytes.
        ChatMessage line = p.message;
        cut_text(line.text, kChatTextLimit);
        cut_text(line.pid.text, kChatPidLimit);
        state.chat.push_back(std::move(line));
        // Drops the oldest lines until the history fits its limit again.
        while (state.chat.size() > state.chat_limit)
            state.chat.pop_front();
        RlBackend& backend = rl();
        const auto panel = backend.scroll_panels.find(std::string(kChatPanel));
        // Scrolls down by the full content height, towards the newest line. A panel without an
        // entry yet is left alone.
        if (panel != backend.scroll_panels.end())
            panel->second.scroll.y = -panel->second.content.height;
    }

    void operator()(const packet::GameFound& p) {
        const GlobalState snapshot = frame.app.get_state();
        // A new match starts clean: nothing the previous one left open or set applies.
        RlBackend& backend = rl();
        for (std::string_view id : kMatchWindows)
            backend.gui_close_window(std::string(id));
        // Windows other than the match's own may still be open, so the layer is counted again and
        // not set to zero.
        backend.gui_layer = backend.gui_modal_count();

        state.phase = GamePhase::GameBidPhase;
        state.game_id = p.message.id;
        state.bid_started = now;
        // Must be set before the profiles are sorted below, because is_local compares against it.
        table().player.id = snapshot.player_id ? std::optional<Id>(Id{*snapshot.player_id}) : std::nullopt;
        // The opponent's id comes with the match start; until then a round start is out of order.
        table().enemy.id.reset();
        state.bid_timeout = bid_timeout_span(p.message.bid_timeout);
        state.won_items.reset();
        state.winner.reset();
        state.result.reset();
        state.bid = 0;
        state.enemy_bid_placed = false;
        state.round_results.clear();
        state.chat.clear();
        state.rating_change = 0;
        state.round = 0;
        state.gold_won = 0;
        state.bank = 0;
        state.round_ability.reset();
        state.round_started.reset();
        state.show_round_ability = true;
        state.round_ended = false;
        table().player.profile.reset();
        table().enemy.profile.reset();

        for (const auto& [id, profile] : p.message.profiles) {
            // Whatever is not the local player's goes to the opponent. With no local id, each
            // profile lands there and the last one stays.
            if (is_local(state, id)) {
                table().player.profile = profile;
            } else {
                table().enemy.profile = profile;
            }
        }
        // A missing profile stays unset: the bid window draws a placeholder in its place and
        // the chat names its lines "Player" and "Unknown".
        if (!table().player.profile)
            log::error(kPvpTarget, "GameFound {} carries no profile of the local player", p.message.id.text);
        if (!table().enemy.profile)
            log::error(kPvpTarget, "GameFound {} carries no profile of the opponent", p.message.id.text);
        frame.app.set_loaded();
        log::debug(kPvpTarget, "Match {} found", p.message.id.text);
    }

    void operator()(const packet::GameStarted& p) {
        const GameStartedMessage& m = p.message;
        close_windows({kBidWindow, kRoundAbilityWindow});
        frame.sound("gui_coins", 0.5f);
        state.phase = GamePhase::GameInProgress;
        // The round counter is not touched here: it stays at 0 until the first round start raises
        // it to 1.
        state.bank = m.bank;
        state.won_items.reset();
        // Cleared first, so a match without a hero does not inherit the one from the match before.
        table().player.hero.reset();
        if (m.player_hero)
            table().player.hero = hero_card(m.player_hero->first, m.player_hero->second);
        state.round_started = now;
        state.round_ability = m.round_ability;
        state.enemy_is_bot = m.enemy_id.text == kBotId;
        // Replaces the id taken from the app's state in GameFound. The round start needs this id
        // and the opponent's to deal the hands.
        table().player.id = m.player_id;
        table().enemy.id = m.enemy_id;
        table().player.score = 0;
        table().enemy.score = 0;
        table().player.row.clear();
        table().enemy.row.clear();
        state.current_move.update(m.turn);

        const Point screen = frame.geometry.screen;
        // In a 1280 by 720 window the coins start anywhere with x from 200 to 1280, and the bank
        // lies at (74, 360 + 198) = (74, 558).
        const Rect area{kCoinAreaLeft, 0.0f, screen.x - kCoinAreaLeft, screen.y};
        const Way bank{kCoinBankX, screen.y / 2.0f + kCoinBankBelowMiddle, 1.0f, 0.0f};
        auto coins = frame.coins.lock();
        for (int i = 0; i < kStartCoins; ++i) {
            // Each coin draws its own flight time, so they reach the bank spread out. New coins
            // join those still in flight.
            const float time = random_f32(kCoinMinTime, kCoinMaxTime);
            coins->push_back(CoinSprite{Animation::way_to(bank, time), area.get_random_point(), false});
        }
        log::debug(kPvpTarget, "Match {} started against {}", m.id.text, m.enemy_id.text);
    }

    void operator()(const packet::GameRoundStart& p) {
        // The hands below are dealt by dereferencing the player ids, so a round that comes too
        // early must stop here, before anything is changed.
        if (state.phase != GamePhase::GameInProgress || !table().get_ids()) {
            log::error(kPvpTarget, "GameRoundStart before the match started: skipped");
            return;
        }
        const GameRoundStartMessage& m = p.message;
        close_windows({kRoundAbilityWindow, kRoundWindow});
        frame.sound("gui_shuffle", 1.0f);
        state.round += 1;
        state.round_ended = false;
        state.round_started = now;
        state.round_ability = m.round_ability;
        state.show_round_ability = true;

        TableSide& own = table().player;
        TableSide& other = table().enemy;
        // Decks, rows and hands are emptied before they are filled, so nothing carries over from
        // the previous round; only the hero does.
        own.deck.clear();
        for (const auto& [key, card] : m.player_deck.map)
            own.deck.cards.push_back(local_deck_card(key, card));
        other.deck.clear();
        for (const Id& id : m.enemy_deck.ids)
            other.deck.cards.push_back(opponent_deck_card(id));
        own.score = 0;
        other.score = 0;
        own.row.clear();
        other.row.clear();
        own.hand.clear();
        other.hand.clear();

        const Point screen = frame.geometry.screen;
        if (own.hero) {
            RenderCard& hero = *own.hero;
            // The resting place depends on the hero's current width: 128 for a new hero at scale
            // 0.5.
            const Point rest = hero_default_pos(hero.scale * kCardWidth, screen);
            hero.animation = Animation::way_to(Way{rest.x, rest.y, 1.0f, hero.scale}, kHeroEntranceTime);
            // The start has a y between -600 and -200, above the visible screen, at a random x
            // across its width.
            hero.pos = Rect{0.0f, kHeroEntranceTop, screen.x, kHeroEntranceHeight}.get_random_point();
            hero.rotation = kHeroEntranceRotation;
        }
        for (const auto& [key, card] : m.player_hand.map)
            own.hand.cards.push_back(local_hand_card(key, card, *own.id));
        for (const Id& id : m.enemy_hand.ids)
            other.hand.cards.push_back(opponent_hand_card(id, *other.id));
        // Runs last, when the new decks and hands are complete, so the layout covers all the
        // cards.
        table().update_all_positions(frame.geometry);
        log::debug(kPvpTarget, "Round {} dealt: {} cards in hand, {} in the deck", state.round,
                   own.hand.cards.size(), own.deck.cards.size());
    }

    void operator()(const packet::GameFinished& p) {
        const GameFinishedMessage& m = p.message;
        // The result decides the notice as it decides the final window.
        const Notice notice = outcome_notice(match_outcome(m.result, state.table.player.id));
        push_notice(frame.app, notice.kind, notice.text);
        state.result = m.result;
        state.phase = GamePhase::GameFinished;
        state.won_items = m.items;
        state.gold_won = m.gold;
        state.rating_change = m.rating_change;
        state.winner = m.winner;
        log::debug(kPvpTarget, "Match finished, rating change {}, {} gold", m.rating_change, m.gold);
        auto inventory = frame.app.inventory.lock();
        // The inventory may not be there yet; the won items are then kept only in the match state.
        if (inventory->has_value()) {
            for (const CraftItemStack& stack : m.items)
                (*inventory)->items.add(stack);
        }
    }

    void operator()(const packet::GameStateMutation& p) {
        if (apply_mutations(state, p.mutations, frame))
            log::debug(kPvpTarget, "Applied {} mutations, bank {}", p.mutations.size(), state.bank);
    }

    // Every other kind: dropped.
    template <typename P>
    void operator()(const P&) {}
};

}  // namespace

void apply_match_packet(PvpState& state, const Packet& packet, MatchFrame& frame) {
    // Overload resolution picks the exact handler for the packet's type, and the template takes a
    // kind that has none.
    std::visit(Applier{state, frame}, static_cast<const Packet::wire_variant&>(packet));
}

std::chrono::nanoseconds bid_timeout_span(std::int64_t seconds) {
    // Converting to nanoseconds multiplies by 10^9, which overflows 64 bits beyond 9223372036
    // seconds. A value of 10^12 is therefore held at that limit, and a large negative one at its
    // negative.
    if (seconds > kMaxSpanSeconds || seconds < -kMaxSpanSeconds) {
        log::warn(kPvpTarget, "Bid time-out of {} s is out of range: held at the limit", seconds);
        seconds = seconds > 0 ? kMaxSpanSeconds : -kMaxSpanSeconds;
    }
    return std::chrono::seconds{seconds};
}

}  // namespace quillfen
