// scene_inboxes: what the connection thread hands to the scenes, each inbox a service
// registered by its own type at start-up. The dispatch (network) writes them and the
// scenes read them, both through services->get<...Inbox>(), so neither names the other.
// Lock order: see core/app/app.hpp; an inbox cell is taken after App's state and
// inventory, never before them.
#pragma once

#include <atomic>       // the page count
#include <cstddef>      // the queue's limit
#include <cstdint>      // the upgrade amount
#include <deque>        // the match queue
#include <optional>     // the market error, the upgrade card
#include <type_traits>  // the match's kinds
#include <vector>       // the market's lots

#include "cards/render_card.hpp"   // the card of the upgrade window
#include "lib/guarded.hpp"         // the cells
#include "messages/packet.hpp"     // match packets
#include "model/market_error.hpp"  // the market's failure
#include "model/market_lot.hpp"    // the market's offers

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Most packets the match queue holds while its scene is not draining it.
inline constexpr std::size_t kMatchQueueLimit = 4096;
// Most bytes (as the packets are encoded on the wire) the match queue holds: far above a
// burst of a busy match (a 2,000-card mutation is about 100 KB), far below what a
// misbehaving server could make it keep.
inline constexpr std::size_t kMatchQueueBytes = std::size_t{32} << 20;

// The kinds the match applies (found, started, round start and end, turns, passes, the
// opponent's bid, mutations, result, chat); the match drops every other.
template <typename P>
inline constexpr bool kAppliedByMatch =
    std::is_same_v<P, packet::GameEnemyPlacedBid> || std::is_same_v<P, packet::GameRoundEnd> ||
    std::is_same_v<P, packet::GameRoundStart> || std::is_same_v<P, packet::GameFound> ||
    std::is_same_v<P, packet::GameStarted> || std::is_same_v<P, packet::GameFinished> ||
    std::is_same_v<P, packet::GameNextTurn> || std::is_same_v<P, packet::GamePlayerPassed> ||
    std::is_same_v<P, packet::GameStateMutation> || std::is_same_v<P, packet::Chat>;

// The match scene's packets.
struct MatchInbox {
    // Match packets from the connection, oldest first; the main thread drains it each frame
    // (taking every packet it holds).
    Guarded<std::deque<Packet>> queue;

    // True for the kinds of kAppliedByMatch.
    static bool applies(const Packet& packet);
    // Appends a packet the match applies, dropping the oldest with a record while the queue
    // holds more than kMatchQueueLimit packets or kMatchQueueBytes bytes; a packet it would
    // drop anyway, or one larger than the whole bound, is dropped at once. GameFound starts
    // a match: what an earlier match left waiting is dropped first.
    void push(Packet packet);

  private:
    // The wire bytes pushed since the queue was last found empty (changed only while
    // `queue` is held): at least what waits, as the scene drains the queue whole.
    std::size_t bytes_ = 0;
};

// The market's offers and its last failure.
struct MarketInbox {
    // The lots of the current page, in the order received (replaced whole by the connection).
    Guarded<std::vector<MarketLot>> goods;
    // The pages received so far, counted while goods is held: the scene makes what a page
    // shows once, when this moves on.
    std::atomic<std::uint64_t> pages{0};
    // The last market failure, kept until its window is closed.
    Guarded<std::optional<MarketError>> error;
};

// The inventory's upgrade window.
struct InventoryInbox {
    // The card of the upgrade window; the window is open exactly while this is set.
    Guarded<std::optional<RenderCard>> upgrade_card;
    // The amount chosen in the upgrade window, never below 0.
    Guarded<std::int64_t> upgrade_amount{0};
    // The success chance last reported by the server.
    Guarded<float> upgrade_chance{0.0f};
};

}  // namespace quillfen
