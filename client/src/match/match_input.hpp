// match_input: the per-frame update of the match board: both scores, the local hand
// (hover, pick-up, drop onto the table or double click), the hero card, the played rows
// (hover, press to enlarge), every card's finish actions and motion, the coins, a relayout
// on a resize, Space to pass and the round ability's time-out. The frame's input arrives
// as a MatchInput of plain values and the packets the player's moves cause come back as
// a list, so the steps run the same under tests as in the window.
#pragma once

#include <chrono>    // the round ability's clock
#include <cstdint>   // layers
#include <optional>  // a chat line
#include <string>    // its text
#include <vector>    // packets, coins

#include "cards/render_card.hpp"  // the cards
#include "match/coin_sprite.hpp"  // the coins
#include "match/pvp_state.hpp"    // the match
#include "messages/packet.hpp"    // what the moves send
#include "toolkit/point.hpp"      // mouse and screen
#include "toolkit/rect.hpp"       // card rectangles

namespace quillfen {

class PvpScene;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// What one frame of the board reads of the input and the window.
struct MatchInput {
    Point screen;
    Point mouse;
    bool pressed = false;   // the left button went down this frame
    bool released = false;  // ... went up this frame
    bool down = false;      // ... is held
    bool double_click = false;
    bool over_gui = false;
    std::uint32_t gui_layer = 0;
    bool space = false;  // Space went down this frame
    bool resized = false;
    // The chat window exists and is collapsed to its title.
    bool chat_collapsed = false;
    std::chrono::system_clock::time_point now;
    // What the player asked for in the last frame's drawing: "Pass" or "Surrender"
    // clicked, a chat line entered. The board's frame sends them.
    bool pass_clicked = false;
    bool surrender_clicked = false;
    std::optional<std::string> chat;

    // This frame's input from raylib and the backend (main thread only).
    static MatchInput current();
};

// What the drawing of the match screen asks its next update to send (main thread only).
struct MatchRequests {
    bool pass = false;
    bool surrender = false;
    std::optional<std::string> chat;
};

// Pick-up enlarges a hand card; the hero rests at this scale.
inline constexpr float kPickUpScale = 1.2f;
inline constexpr float kHeroScale = 0.8f;
inline constexpr float kHeroReturnTime = 0.35f;
inline constexpr auto kRoundAbilityShown = std::chrono::seconds(10);

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The table area a card is dropped onto: x from 234 to w - 34, y from 3h/8 to 5h/8.
Rect drop_zone(Point screen);

// A card's unrotated rectangle at a position and scale.
Rect board_card_rect(Point centre, float scale);

// True when the rectangles overlap strictly (touching edges do not).
bool overlaps(Rect a, Rect b);

// True when the mouse lies on the card, its rotation taken into account.
bool mouse_on_card(const RenderCard& card, Point mouse);

// True when it is the local player's turn: the local id is set and equals the turn's.
bool own_turn(const PvpState& state);

// True when Space passes: the chat is collapsed, the match runs and it is the own turn.
bool space_passes(bool chat_collapsed, GamePhase phase, bool own_turn);

// True when the frame passes the turn: Space as above, or "Pass" clicked while the match
// runs and it is the own turn. The one place a pass is decided.
bool frame_passes(const MatchInput& input, GamePhase phase, bool own_turn);

// The sum of the shown attack, and of the shown debuff, over a row's cards.
std::int64_t row_attack(const ClientCardCollection& row);
std::int64_t row_debuff(const ClientCardCollection& row);

// Both sides' scores: the own row's shown attack less the other row's shown debuff.
void update_scores(Table& table);

// The card's finish actions once its animation is over, then one step of its motion.
void advance_card(RenderCard& card, float dt);

// Moves the visible coins; then removes the last coin whose path has run out.
void advance_coins(std::vector<CoinSprite>& coins, float dt);

// The board's frame (scores, hand, hero, rows, decks, resize, the ability's time-out, and
// the pass, surrender and chat line the player asked for); dragging is the scene's flag.
// Nothing happens without a game id or before the match has started (the bid phase). The
// packets to send, in order.
std::vector<Packet> update_match_board(PvpState& state, bool& dragging, const MatchInput& input, float dt);

// The scene's update after the drain: the board under the state lock with the requests
// of the last drawing, then its packets sent through the Outbox with the lock released,
// then the coins under theirs. A chat line that cannot be sent (no connection) is put
// back into the chat's input with a notice, so nothing typed is lost.
void update_match(PvpScene& scene, float dt);

}  // namespace quillfen
