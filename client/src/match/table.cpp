/*
 * Keeps the cards of both halves in their zones and turns pending moves into animated paths.
 * Adding a card only stores it with its move; nothing travels until a layout of that zone runs,
 * picks the target pose and a duration, and clears the move. Rows and hands give a slot to each
 * card by its index, while decks only start moves. The layouts share one geometry value per call,
 * so cards laid out together see the same screen size and mouse position.
 */
#include "match/table.hpp"

#include <utility>  // move
#include <variant>  // locations

#include "cards/location_way.hpp"  // the places' poses
#include "lib/log.hpp"             // records

namespace quillfen {

namespace {

// The player id of a Deck, Hand or Row; null for Void and Mouse.
const Id* zone_owner(const Location& location) {
    return std::visit(
        [](const auto& zone) -> const Id* {
            // Chosen at compile time by whether the zone type has a player member. The returned
            // pointer leads into the location passed in, so it must not outlive that location.
            if constexpr (requires { zone.player; }) {
                return &zone.player;
            } else {
                return nullptr;
            }
        },
        static_cast<const Location::wire_variant&>(location));
}

template <typename Zone>
bool is_zone(const std::optional<Location>& location) {
    return location && std::holds_alternative<Zone>(*location);
}

void clear_transition(RenderCard& card) {
    card.transition_from.reset();
    card.transition_to.reset();
}

bool has_pending_move(const RenderCard& card) {
    return card.transition_from && card.transition_to;
}

// A relayout: from where the card is to its slot, replacing the path it is on; a flight
// in progress is re-aimed without being hurried.
void relay(RenderCard& card, const Way& target, float time) {
    // The last argument is what sets a relayout apart from a move to another place in fly_on.
    card.animation.replace_way(target, time, true);
}

// A move to another place, from where the card is; the path it was on is left behind.
void fly_on(RenderCard& card, const Way& target, float time) {
    card.animation.replace_way(target, time, false);
}

// A move that starts elsewhere (where the card comes from, or the mouse): the card jumps
// to the start and takes the new path alone.
void fly_from(RenderCard& card, Point start, float rotation, float scale, Animation motion) {
    card.pos = start;
    card.rotation = rotation;
    card.scale = scale;
    // The motions passed in name only a target and a time, so the start pose has to be written
    // into the card itself; the assignment then discards the old path.
    card.animation = std::move(motion);
}

// Once its move is over the card wanders in place; however often it is laid out, once.
void wander_on_arrival(RenderCard& card) {
    // Rows are laid out again and again, and without this search on_finish would gain one more
    // Jitter each time.
    for (const FinishAction& action : card.on_finish) {
        if (std::holds_alternative<finish_action::Jitter>(action))
            return;
    }
    card.on_finish.push_back(finish_action::Jitter{});
}

}  // namespace

std::optional<std::pair<Id, Id>> Table::get_ids() const {
    // Unlike has_sides(), a missing id is not logged here.
    if (!player.id || !enemy.id)
        return std::nullopt;
    return std::pair{*player.id, *enemy.id};
}

bool Table::has_sides(std::string_view what) const {
    if (player.id && enemy.id)
        return true;
    log::error(kTableTarget, "{} skipped: the board's player ids are not set yet", what);
    return false;
}

TableSide& Table::side_of(const Id& id) {
    // An unset local id also ends at enemy, which is why add() and reset_smart() call has_sides()
    // first.
    return player.id && *player.id == id ? player : enemy;
}

void Table::add(const Location& from, const Location& to, RenderCard card) {
    const Id* owner = zone_owner(to);
    // The owner is tested before the side ids, so a target without an owner is reported even while
    // the ids are unset.
    if (!owner) {
        log::error(kTableTarget, "Unable add to void");
        return;
    }
    if (!has_sides("Adding a card"))
        return;
    // The move must be recorded before the card is moved into its zone below.
    card.transition(from, to);
    TableSide& side = side_of(*owner);
    if (std::holds_alternative<location::Deck>(to)) {
        side.deck.cards.push_back(std::move(card));
    } else if (std::holds_alternative<location::Hand>(to)) {
        side.hand.cards.push_back(std::move(card));
    } else {
        // Only Row is left here: Void and Mouse have no owner and returned above.
        side.row.cards.push_back(std::move(card));
    }
}

std::optional<RenderCard> Table::remove(const Id& id) {
    if (!has_sides("Removing a card"))
        return std::nullopt;
    for (ClientCardCollection* zone :
         {&player.row, &player.hand, &player.deck, &enemy.row, &enemy.hand, &enemy.deck}) {
        // The first hit ends the search, so a second card with the same id in a later zone stays
        // on the board.
        if (auto card = zone->take(id))
            return card;
    }
    return std::nullopt;
}

Location Table::get_card_location(const Id& id) const {
    if (!has_sides("Locating a card"))
        return Location{location::Void{}};
    const Id& own = *player.id;
    const Id& other = *enemy.id;
    // Both rows come before both hands, whereas remove() finishes the local side first. An id held
    // in the local hand and the opponent's row is located in the row here.
    if (player.row.find(id))
        return Location{location::Row{own}};
    if (enemy.row.find(id))
        return Location{location::Row{other}};
    if (player.hand.find(id))
        return Location{location::Hand{own}};
    if (enemy.hand.find(id))
        return Location{location::Hand{other}};
    if (player.deck.find(id))
        return Location{location::Deck{own}};
    if (enemy.deck.find(id))
        return Location{location::Deck{other}};
    return Location{location::Void{}};
}

void Table::reset_smart(const std::vector<Location>& locations) {
    reset_smart(locations, BoardGeometry::current());
}

void Table::reset_smart(const std::vector<Location>& locations, const BoardGeometry& geometry) {
    if (!has_sides("Laying out the board"))
        return;
    for (const Location& location : locations) {
        const Id* owner = zone_owner(location);
        if (!owner)
            continue;
        // Comparing addresses tells which half side_of() returned.
        const bool of_enemy = &side_of(*owner) == &enemy;
        if (std::holds_alternative<location::Deck>(location)) {
            // One Deck entry lays out both decks, so another one in the same list finds no moves
            // left to start.
            update_deck_positions(geometry);
        } else if (std::holds_alternative<location::Hand>(location)) {
            update_hand_positions(of_enemy, geometry);
        } else {
            update_row_positions(of_enemy, geometry);
        }
    }
}

void Table::update_row_positions(bool of_enemy) {
    update_row_positions(of_enemy, BoardGeometry::current());
}

void Table::update_row_positions(bool of_enemy, const BoardGeometry& geometry) {
    if (!has_sides("Laying out a row"))
        return;
    const std::string_view own = player.id->text;
    const float hand_scale = board_scales(geometry.screen.x).own_hand;
    auto& cards = (of_enemy ? enemy : player).row.cards;
    const std::size_t n = cards.size();
    for (std::size_t i = 0; i < n; ++i) {
        RenderCard& card = cards[i];
        const Way slot = row_slot(n, i, of_enemy, geometry.screen);
        // Three cases follow: a card without a move is relaid, a card bound for a row flies to its
        // slot, and a card bound elsewhere leaves for that place without wandering on arrival.
        if (!has_pending_move(card)) {
            relay(card, slot, kRowSettleTime);
            wander_on_arrival(card);
        } else if (is_zone<location::Row>(card.transition_to)) {
            const Location& from = *card.transition_from;
            const auto* hand = std::get_if<location::Hand>(&from);
            if (std::holds_alternative<location::Mouse>(from)) {
                const Way start = way_at_location(own, from, geometry.screen, geometry.mouse);
                fly_from(card, Point{start.x, start.y}, start.rotation, start.scale,
                         Animation::way_to(slot, kRowArriveTime));
            } else if (hand && hand->player == *player.id) {
                // A card from the local hand starts at the mouse, upright and at hand size,
                // instead of at a pose computed for the hand.
                fly_from(card, geometry.mouse, 0.0f, hand_scale, Animation::way_to(slot, kRowFromHandTime));
            } else {
                // Other origins, such as the opponent's hand or a deck, continue from the card's
                // present position.
                fly_on(card, slot, kRowArriveTime);
            }
            wander_on_arrival(card);
        } else {
            fly_on(card, way_at_location(own, *card.transition_to, geometry.screen, geometry.mouse),
                   kLeaveZoneTime);
        }
        // Comes last because the branches above read the transition fields; left set, they would
        // start the same move again at the next layout.
        clear_transition(card);
    }
}

void Table::update_hand_positions(bool of_enemy) {
    update_hand_positions(of_enemy, BoardGeometry::current());
}

void Table::update_hand_positions(bool of_enemy, const BoardGeometry& geometry) {
    if (!has_sides("Laying out a hand"))
        return;
    const Id& own = *player.id;
    auto& cards = (of_enemy ? enemy : player).hand.cards;
    // Sorting has to precede the loop, because a card's index decides its slot. The opponent's
    // hand keeps its stored order.
    if (!of_enemy)
        sort_hand(cards);
    const std::size_t n = cards.size();
    for (std::size_t i = 0; i < n; ++i) {
        RenderCard& card = cards[i];
        const Way slot = hand_slot(n, i, of_enemy, geometry.screen);
        if (!has_pending_move(card)) {
            relay(card, slot, kHandSettleTime);
            continue;
        }
        const Location& from = *card.transition_from;
        const Location& to = *card.transition_to;
        const Way start = way_at_location(own.text, from, geometry.screen, geometry.mouse);
        // The slot counts only for a card that is to stay in a hand; for another destination the
        // card heads for that place's pose.
        const Way target = std::holds_alternative<location::Hand>(to)
                               ? slot
                               : way_at_location(own.text, to, geometry.screen, geometry.mouse);
        const auto* from_deck = std::get_if<location::Deck>(&from);
        const auto* to_hand = std::get_if<location::Hand>(&to);
        // Cards drawn together arrive one after another.
        const bool drawn = from_deck && to_hand && from_deck->player == own && to_hand->player == own;
        // A drawn card is bound for a hand, so slot and target are the same pose and only the time
        // differs: it depends on the card's index in the hand. Draws by the opponent use the fixed
        // arrival time.
        fly_from(card, Point{start.x, start.y}, start.rotation, start.scale,
                 drawn ? Animation::way_to(slot, draw_time(i)) : Animation::way_to(target, kHandArriveTime));
        // The pointers and references above lead into the transition fields, so these are cleared
        // only after the last use.
        clear_transition(card);
    }
}

void Table::update_deck_positions() {
    update_deck_positions(BoardGeometry::current());
}

void Table::update_deck_positions(const BoardGeometry& geometry) {
    if (!has_sides("Laying out the decks"))
        return;
    const std::string_view own = player.id->text;
    for (ClientCardCollection* deck : {&player.deck, &enemy.deck}) {
        for (RenderCard& card : deck->cards) {
            // Cards at rest in a deck have no slot to be relaid to and are left alone.
            if (!has_pending_move(card))
                continue;
            const Way target = way_at_location(own, *card.transition_to, geometry.screen, geometry.mouse);
            if (is_zone<location::Deck>(card.transition_to)) {
                fly_on(card, target, kIntoDeckTime);
                // Assigning replaces the whole list, so a Jitter left over from a row is dropped
                // and the card is hidden once it arrives.
                card.on_finish = {finish_action::SetVisible{false}};
            } else {
                fly_on(card, target, kLeaveZoneTime);
            }
            clear_transition(card);
        }
    }
}

void Table::update_all_positions() {
    // Reads the geometry once for all the zones rather than once per zone.
    update_all_positions(BoardGeometry::current());
}

void Table::update_all_positions(const BoardGeometry& geometry) {
    // Each of these calls checks the side ids itself, so without them one call here writes five
    // error records.
    update_row_positions(false, geometry);
    update_row_positions(true, geometry);
    update_hand_positions(false, geometry);
    update_hand_positions(true, geometry);
    update_deck_positions(geometry);
}

}  // namespace quillfen
