// table: Table, the board of one match seen from the local player: the opponent's half
// and the local half, the lookups that find a card by id and tell where it lies, the
// rules that move cards between zones, and the layouts that give every card its slot and
// start the path that takes it there (board_layout computes the slots).
//
// A location's id names a side: the local side when it equals the local player's id
// (`player.id`), the opponent's for any other value. A card has a pending move while both
// transition fields are set: add() sets them, the layouts start the move and clear them.
// A layout replaces the path a card is on instead of queueing after it: a card laid out
// many times in one packet (or during a window drag) holds one pending move, to its
// latest slot, and a flight in progress is re-aimed without being hurried.
// Every operation needs both side ids; without them it writes an error record and leaves
// the board as it is (only server messages out of order can cause that).
// Main thread only, under the match state's lock; the board has no lock of its own. The
// overloads without a BoardGeometry read the backend's screen size and the mouse.
#pragma once

#include <optional>     // removed cards, the ids
#include <string_view>  // the log target
#include <utility>      // the id pair
#include <vector>       // locations to lay out

#include "cards/render_card.hpp"   // the cards
#include "match/board_layout.hpp"  // slots and the frame's geometry
#include "match/table_side.hpp"    // the two halves
#include "model/location.hpp"      // zones

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Target of the board's records.
inline constexpr std::string_view kTableTarget = "client::table";

struct Table {
    TableSide enemy;
    TableSide player;

    // (local player id, opponent id) when both are set.
    std::optional<std::pair<Id, Id>> get_ids() const;
    // True when both side ids are set; otherwise writes an error naming what was skipped.
    bool has_sides(std::string_view what) const;

    // Gives the card the pending move from -> to and appends it to the zone `to` names;
    // Void or Mouse drops it with the record "Unable add to void". Lays nothing out.
    void add(const Location& from, const Location& to, RenderCard card);
    // Takes out the first card with the id, searching local row, hand, deck, then the
    // opponent's row, hand, deck.
    std::optional<RenderCard> remove(const Id& id);
    // Where the card lies, searching local row, opponent row, local hand, opponent hand,
    // local deck, opponent deck; Void when no zone holds it.
    Location get_card_location(const Id& id) const;
    // Lays out the zones the locations name, in list order (Void and Mouse skipped).
    void reset_smart(const std::vector<Location>& locations);
    void reset_smart(const std::vector<Location>& locations, const BoardGeometry& geometry);

    // Lays out a played row: the opponent's when enemy is set, else the local one.
    void update_row_positions(bool enemy);
    void update_row_positions(bool enemy, const BoardGeometry& geometry);
    // Lays out a hand; the local hand is put in hand order first.
    void update_hand_positions(bool enemy);
    void update_hand_positions(bool enemy, const BoardGeometry& geometry);
    // Starts the pending moves of the local deck's cards, then the opponent's.
    void update_deck_positions();
    void update_deck_positions(const BoardGeometry& geometry);
    // The whole board: both rows, both hands (local first), then the decks.
    void update_all_positions();
    void update_all_positions(const BoardGeometry& geometry);

    // The side a player id names: the local one for the local id, else the opponent's.
    TableSide& side_of(const Id& player);
};

}  // namespace quillfen
