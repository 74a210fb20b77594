#include "match/board_mutations.hpp"

#include <string>   // sound names
#include <utility>  // move
#include <variant>  // mutations

#include "cards/location_way.hpp"  // where a spawned card starts
#include "lib/log.hpp"             // records
#include "match/card_change.hpp"   // changes of numbers
#include "match/match_cards.hpp"   // spawned and revealed cards
#include "toolkit/random.hpp"      // the placing sound

namespace quillfen {

namespace {

template <typename Zone>
bool is(const Location& location) {
    return std::holds_alternative<Zone>(location);
}

struct Mutator {
    PvpState& state;
    MatchFrame& frame;
    Table& table = state.table;

    void change_in(ClientCardCollection& own, ClientCardCollection& other, const Id& id,
                   const ChangeCard& change) {
        RenderCard* card = own.find(id);
        if (!card)
            card = other.find(id);
        if (card)
            apply_card_change(frame.app, *card, change, frame.geometry.screen);
    }

    // The card joins its zone with its pending move; the list's one layout at the end
    // starts it. No frame draws the board between two mutations of a list, so laying the
    // zones out after each of them would only be undone by that layout, at a cost that
    // grows with the square of a long list.
    void place(const Location& from, const Location& to, RenderCard card) {
        table.add(from, to, std::move(card));
    }

    void operator()(const mutation::ChangeHandCard& m) {
        change_in(table.player.hand, table.enemy.hand, m.card, m.change);
    }

    void operator()(const mutation::ChangePlayedCard& m) {
        change_in(table.player.row, table.enemy.row, m.card, m.change);
    }

    void operator()(const mutation::MoveCard& m) {
        const Location old = table.get_card_location(m.card);
        std::optional<RenderCard> card = table.remove(m.card);
        if (is<location::Deck>(old) && is<location::Hand>(m.to))
            frame.sound("gui_eq", 1.0f);
        if (!card) {
            log::warn(kPvpTarget, "Unable to move card {}, unable to remove", m.card.text);
            return;
        }
        card->shadow = true;
        card->visible = true;
        place(old, m.to, std::move(*card));
    }

    void operator()(const mutation::MoveCardReveal& m) {
        const Location old = table.get_card_location(m.card);
        std::optional<RenderCard> card = table.remove(m.card);
        if (is<location::Hand>(old) && is<location::Row>(m.to))
            frame.sound("place_" + std::to_string(1 + random_u32() % 3), 1.0f);
        if (!card) {
            log::warn(kPvpTarget, "Unable to move card {}, unable to remove", m.card.text);
            return;
        }
        reveal_card(*card, m.face);
        card->visible = true;
        card->shadow = true;
        place(old, m.to, std::move(*card));
    }

    void operator()(const mutation::DestroyCard& m) { table.remove(m.card); }

    void operator()(const mutation::SpawnCard& m) {
        // A new card comes from where the server says, wherever it goes: it starts at that
        // place's pose (as a card arriving in a hand does) rather than the screen's corner.
        RenderCard card = spawned_card(m.card, m.face);
        const Way start =
            way_at_location(table.player.id->text, m.from, frame.geometry.screen, frame.geometry.mouse);
        card.pos = Point{start.x, start.y};
        card.rotation = start.rotation;
        card.scale = start.scale;
        place(m.from, m.to, std::move(card));
    }

    void operator()(const mutation::SwapPlayedCard& m) {
        const Location own_row{location::Row{*table.player.id}};
        const Location other_row{location::Row{*table.enemy.id}};
        ClientCardCollection& own = table.player.row;
        ClientCardCollection& other = table.enemy.row;
        const bool first_is_own = own.find(m.first) != nullptr;
        // The first card leaves its row for the other; the second comes the other way.
        ClientCardCollection& first_from = first_is_own ? own : other;
        ClientCardCollection& second_from = first_is_own ? other : own;
        std::optional<RenderCard> first = first_from.take(m.first);
        std::optional<RenderCard> second = second_from.take(m.second);
        const Location& first_row = first_is_own ? own_row : other_row;
        const Location& second_row = first_is_own ? other_row : own_row;
        if (first)
            second_from.cards.push_back(first->transition(first_row, second_row));
        if (second)
            first_from.cards.push_back(second->transition(second_row, first_row));
    }

    void operator()(const mutation::NewBank& m) { state.bank = m.bank; }

    void operator()(const mutation::ApplyEffectNext&) {
        log::error(kPvpTarget, "ApplyEffectNext invalid effect received");
    }
};

}  // namespace

bool apply_mutations(PvpState& state, const std::vector<GameMutation>& mutations, MatchFrame& frame) {
    if (!state.table.has_sides("GameStateMutation"))
        return false;
    Mutator mutator{state, frame};
    for (const GameMutation& m : mutations)
        std::visit(mutator, static_cast<const GameMutation::wire_variant&>(m));
    state.table.update_all_positions(frame.geometry);
    return true;
}

}  // namespace quillfen
