/*
 * Turns one frame of input into changes of the match state and a list of packets. update_match
 * samples the input, takes over the requests left by the last drawing, runs update_match_board
 * under the state lock and sends the resulting packets once the lock is released. The board step
 * works out whether a hand card is being dragged, and the hand and the played rows use that flag
 * to keep hover and enlarging out of the way of a drag. Cards are walked from last to first, so
 * the topmost one under the mouse takes the hover.
 */
#include "match/match_input.hpp"

#include <cmath>    // rotation, truncation
#include <utility>  // exchange

#include <raylib.h>  // the frame's input

#include "cards/card_size.hpp"     // the card's size
#include "core/app/app.hpp"        // the notice of an unsent line
#include "core/app/notice.hpp"     // the notice of an unsent line
#include "core/outbox.hpp"         // sending the moves
#include "match/board_layout.hpp"  // scales, the hero's place, hand order
#include "match/chat_window.hpp"   // whether the chat is collapsed
#include "match/pvp_scene.hpp"     // the scene's locks
#include "model/card.hpp"          // shown attack and debuff
#include "toolkit/rl_backend.hpp"  // GUI flags, the screen size
#include "toolkit/saturate.hpp"    // score sums held in range

namespace quillfen {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float two_decimals(float v) {
    return std::trunc(v * 100.0f) / 100.0f;
}

// The right and bottom edges count as outside: in a window 1280 wide, x = 1279 is inside and x =
// 1280 is not.
bool outside_window(Point p, Point screen) {
    return p.x < 0.0f || p.x >= screen.x || p.y < 0.0f || p.y >= screen.y;
}

Animation jitter_around(Point origin) {
    return animation::Jitter{false, Point{}, kFinishJitterSpeed, kFinishJitterRadius, origin};
}

// A chat line that could not be sent goes back into the input it was typed in (unless
// something new is typed there already), and a notice says why.
void keep_unsent(App& app, const Packet& packet) {
    // Only a chat line holds typed text; for another kind of packet nothing is restored and no
    // notice is shown.
    const auto* chat = std::get_if<packet::Chat>(&packet);
    if (!chat)
        return;
    TextInputState& input = rl().text_inputs[std::string{kChatInput}];
    if (input.text.empty())
        input.text = chat->message.text;
    app.notices.lock()->push_back(not_sent_notice());
}

Packet play(const Id& game, IncomingCard card) {
    return packet::GamePlayCard{game, std::move(card)};
}

// Steps A: the local hand from its last (topmost) card to its first.
void update_hand(PvpState& state, bool& dragging, const MatchInput& in, float dt, std::vector<Packet>& out) {
    // Playing a card only queues a packet; the card stays in the hand here. Sorting and relayout
    // wait until the loop is over, because reordering the vector during the walk would skip or
    // repeat cards.
    std::vector<RenderCard>& hand = state.table.player.hand.cards;
    if (hand.empty())
        return;
    const float hand_scale = board_scales(in.screen.x).own_hand;
    const bool table_clicks = !in.over_gui && in.gui_layer == 0;
    bool hover_taken = false;
    bool played = false;
    bool relayout = false;
    for (auto card = hand.rbegin(); card != hand.rend(); ++card) {
        // Runs before the drag code, so that for a dragged card the mouse position below overrides
        // whatever the animation did.
        advance_card(*card, dt);
        if (card->dragged) {
            // The drop is judged by where the card was before it snaps to this frame's mouse, and
            // at its enlarged scale, which is reset only when the drop misses.
            const Point before = card->pos;
            card->pos = in.mouse;
            card->shadow = true;
            if (in.released) {
                card->dragged = false;
                if (overlaps(board_card_rect(before, card->scale), drop_zone(in.screen))) {
                    out.push_back(play(*state.game_id, incoming_card::Card{card->id}));
                    played = true;
                } else {
                    card->scale = hand_scale;
                    card->animation = jitter_around(in.mouse);
                    // A card let go outside the window would hover there out of reach, so the
                    // whole hand is laid out again.
                    relayout = relayout || outside_window(in.mouse, in.screen);
                }
            }
        }
        // The flag was set before the loop and is not cleared on release, so in the frame of a
        // drop no card takes the hover; that starts again with the next frame.
        if (dragging) {
            card->hovered = false;
            card->draw_order = 1;
        } else if (!hover_taken && mouse_on_card(*card, in.mouse)) {
            card->hovered = true;
            card->draw_order = 2;
            hover_taken = true;
            // A double click plays the card like a drop, and like every table click only
            // off the GUI and with no modal window open.
            if (in.double_click && table_clicks) {
                // Tested before the press, so the second press of a double click plays the card
                // and does not also pick it up.
                out.push_back(play(*state.game_id, incoming_card::Card{card->id}));
                played = true;
            } else if (table_clicks && in.pressed) {
                // Straightens and enlarges the card, for example from scale 0.5 to 0.6. Setting
                // the flag at once makes the cards below it in this same walk give up their hover.
                card->dragged = true;
                card->rotation = 0.0f;
                card->scale *= kPickUpScale;
                dragging = true;
            } else {
                card->scale = hand_scale;
            }
        } else {
            card->hovered = false;
            card->draw_order = 1;
        }
    }
    if (played) {
        state.show_round_ability = false;
        sort_hand(hand);
    }
    // Comes after the sort, so the positions follow the new order.
    if (relayout)
        state.table.update_hand_positions(false, BoardGeometry{in.screen, in.mouse});
}

// Steps B: the local hero.
void update_hero(PvpState& state, const MatchInput& in, float dt, std::vector<Packet>& out) {
    // The caller must have checked that there is a hero; the slot is dereferenced without a test.
    std::optional<RenderCard>& slot = state.table.player.hero;
    RenderCard& hero = *slot;
    const bool turn = own_turn(state);
    // Taken before the scale and position change below, so clicks and drops are tested against the
    // hero as the last frame left it.
    const Rect before = board_card_rect(hero.pos, hero.scale);
    const Point rest = hero_default_pos(kCardWidth * hero.scale, in.screen);
    hero.scale = kHeroScale;
    if (hero.dragged)
        hero.pos = in.mouse;
    bool played = false;
    const bool on = before.contains(in.mouse.x, in.mouse.y) && !in.over_gui && in.gui_layer == 0;
    if (on) {
        hero.hovered = true;
        if (in.pressed)
            hero.dragged = true;
        if (in.released && hero.dragged) {
            // The flight home starts on a release whether or not the hero is played. Outside the
            // own turn that is all a drop does.
            hero.animation = Animation::way_to(Way{rest.x, rest.y, 360.0f, kHeroScale}, kHeroReturnTime);
            hero.dragged = false;
            if (turn && overlaps(before, drop_zone(in.screen))) {
                out.push_back(play(*state.game_id, incoming_card::HeroCard{hero.id}));
                played = true;
            }
        }
    } else {
        hero.hovered = false;
    }
    // The flight home ends at a rotation of 360 degrees, which looks upright; zeroing it keeps the
    // next flight turning a full circle from 0.
    if (hero.animation.is_finished()) {
        hero.rotation = 0.0f;
        hero.animation = jitter_around(hero.pos);
    } else if (std::holds_alternative<animation::Static>(hero.animation)) {
        if (hero.dragged) {
            hero.animation = jitter_around(hero.pos);
        } else {
            // A hero that has no motion yet is put straight at its resting place and idles there.
            hero.animation = jitter_around(rest);
            hero.pos = rest;
        }
    }
    // A dragged hero is not ticked, or the jitter would pull it off the mouse.
    if (!hero.dragged)
        hero.animation.tick(hero.pos, hero.rotation, hero.scale, dt);
    // Last, because hero is a reference into the slot and would dangle after the reset.
    if (played)
        slot.reset();
}

// Steps D: one played row from its last card to its first.
void update_play_table(PvpState& state, bool enemy, bool dragging, const MatchInput& in, float dt) {
    // In a played row, dragged means held enlarged: the card grows to scale 1 but does not follow
    // the mouse.
    TableSide& side = enemy ? state.table.enemy : state.table.player;
    const float row_scale = board_scales(in.screen.x).row;
    bool hover_taken = false;
    for (auto card = side.row.cards.rbegin(); card != side.row.cards.rend(); ++card) {
        advance_card(*card, dt);
        if (card->dragged) {
            card->scale = 1.0f;
            // The scale was already set to 1 above, so the card shrinks back to the row's scale in
            // the next frame.
            if (in.released)
                card->dragged = false;
        } else {
            card->scale = row_scale;
        }
        if (!hover_taken && mouse_on_card(*card, in.mouse)) {
            card->hovered = true;
            hover_taken = true;
            // A hand card being carried across the row must not enlarge the cards it passes over.
            if (in.down && in.gui_layer == 0 && !card->dragged && !dragging) {
                card->dragged = true;
                card->draw_order = 2;
            }
        } else {
            card->hovered = false;
            // Moving off the card ends the enlargement even while the button is still held.
            card->dragged = false;
            card->draw_order = 1;
        }
        card->shader.reset();
    }
    if (in.resized && state.phase == GamePhase::GameInProgress)
        state.table.update_row_positions(enemy, BoardGeometry{in.screen, in.mouse});
}

}  // namespace

// Leaves the pass, surrender and chat fields at their defaults; update_match fills them from the
// scene's requests.
MatchInput MatchInput::current() {
    RlBackend& backend = rl();
    const Vector2 mouse = GetMousePosition();
    MatchInput in;
    in.screen = backend.screen_size;
    in.mouse = Point{mouse.x, mouse.y};
    in.pressed = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    in.released = IsMouseButtonReleased(MOUSE_BUTTON_LEFT);
    in.down = IsMouseButtonDown(MOUSE_BUTTON_LEFT);
    in.double_click = backend.double_click;
    in.over_gui = backend.mouse_over_gui;
    in.gui_layer = backend.gui_layer;
    in.space = IsKeyPressed(KEY_SPACE);
    // Compares the window's present size with the one stored in the backend, so a change is also
    // noticed when raylib reports no resize event for this frame.
    in.resized = two_decimals(static_cast<float>(GetScreenWidth())) != two_decimals(in.screen.x) ||
                 two_decimals(static_cast<float>(GetScreenHeight())) != two_decimals(in.screen.y) ||
                 IsWindowResized();
    // The qualification is needed: inside this member function the bare name finds the bool
    // member, not the free function.
    in.chat_collapsed = quillfen::chat_collapsed(backend);
    in.now = std::chrono::system_clock::now();
    return in;
}

// In a 1280 by 720 window the width is 1012, so x runs from 640 + 100 - 506 = 234 to 1246, and y
// from 360 - 90 = 270 to 450.
Rect drop_zone(Point screen) {
    const float width = screen.x - 268.0f;
    return Rect{screen.x / 2.0f + 100.0f - width / 2.0f, screen.y / 2.0f - screen.y / 8.0f, width,
                screen.y / 4.0f};
}

Rect board_card_rect(Point centre, float scale) {
    const float w = kCardWidth * scale;
    const float h = kCardHeight * scale;
    return Rect{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
}

bool overlaps(Rect a, Rect b) {
    return b.x + b.width > a.x && b.y + b.height > a.y && a.x + a.width > b.x && a.y + a.height > b.y;
}

bool mouse_on_card(const RenderCard& card, Point mouse) {
    // The mouse turned back into the card's frame about its centre, about which the card
    // is drawn turned.
    const float s = card.scale;
    const float r = card.rotation * kDegreesToRadians;
    const float dx = mouse.x - card.pos.x;
    const float dy = mouse.y - card.pos.y;
    // Rotates the offset by the negative angle. For a card turned 90 degrees, a mouse 100 to the
    // right of the centre becomes (0, -100), so it is measured against half the height and not
    // half the width. Points on the edge count as hits.
    const float x = std::cos(r) * dx + std::sin(r) * dy;
    const float y = std::cos(r) * dy - std::sin(r) * dx;
    return std::abs(x) <= kCardWidth / 2.0f * s && std::abs(y) <= kCardHeight / 2.0f * s;
}

bool own_turn(const PvpState& state) {
    return state.table.player.id && *state.table.player.id == state.current_move.pid;
}

// With the chat open Space does nothing here, so a space typed into a message cannot pass the
// turn.
bool space_passes(bool chat_collapsed, GamePhase phase, bool turn) {
    return chat_collapsed && phase == GamePhase::GameInProgress && turn;
}

bool frame_passes(const MatchInput& in, GamePhase phase, bool turn) {
    // The button works with the chat open too. A click and Space in the same frame still make a
    // single pass.
    const bool button = in.pass_clicked && phase == GamePhase::GameInProgress && turn;
    return button || (in.space && space_passes(in.chat_collapsed, phase, turn));
}

// An empty row gives 0, and a sum too large for the type stops at its limit instead of
// overflowing.
std::int64_t row_attack(const ClientCardCollection& row) {
    std::int64_t sum = 0;
    for (const RenderCard& card : row.cards)
        sum = saturating_add(sum, card.card.get_quality_attack());
    return sum;
}

std::int64_t row_debuff(const ClientCardCollection& row) {
    std::int64_t sum = 0;
    for (const RenderCard& card : row.cards)
        sum = saturating_add(sum, card.card.get_quality_debuff());
    return sum;
}

void update_scores(Table& table) {
    // Debuff counts against the opposite side: own attack 10 against an enemy debuff of 3 gives 7,
    // and 2 against 5 gives -3, as a score may go below zero.
    table.player.score = saturating_sub(row_attack(table.player.row), row_debuff(table.enemy.row));
    table.enemy.score = saturating_sub(row_attack(table.enemy.row), row_debuff(table.player.row));
}

void advance_card(RenderCard& card, float dt) {
    // Goes first, so that an animation set by a finish action takes its first step in this same
    // frame.
    run_finish_actions(card);
    card.animation.tick(card.pos, card.rotation, card.scale, dt);
}

void advance_coins(std::vector<CoinSprite>& coins, float dt) {
    // tick needs a rotation and a scale to write to, but a coin has neither; these values are
    // scratch and are not read afterwards.
    float rotation = 0.0f;
    float scale = 1.0f;
    for (CoinSprite& coin : coins) {
        if (!coin.hidden)
            coin.animation.tick(coin.pos, rotation, scale, dt);
    }
    for (auto coin = coins.rbegin(); coin != coins.rend(); ++coin) {
        const auto* way = std::get_if<animation::Way>(&coin->animation);
        if (way && way->steps.empty()) {
            // A reverse iterator's base lies one element past it, so stepping once more before
            // taking the base gives the coin itself. The erase invalidates the loop's iterators,
            // hence the return: at most one coin goes per frame, and several that land together
            // disappear over successive frames.
            coins.erase(std::next(coin).base());
            return;
        }
    }
}

std::vector<Packet> update_match_board(PvpState& state, bool& dragging, const MatchInput& in, float dt) {
    std::vector<Packet> out;
    // The match id comes with the message that switches to the match; a frame between the
    // two has nothing to act on.
    dragging = false;
    if (!state.game_id)
        return out;
    // In the bid phase the board is not drawn, and what it holds is the previous match's.
    if (state.phase == GamePhase::GameBidPhase)
        return out;
    Table& table = state.table;
    // Rebuilt from the cards each frame, so the flag cannot outlive a dragged card that a server
    // message has removed.
    for (const RenderCard& card : table.player.hand.cards)
        dragging = dragging || card.dragged;

    update_scores(table);
    update_hand(state, dragging, in, dt, out);
    if (table.player.hero)
        update_hero(state, in, dt, out);
    // The opponent's hand and both decks only move; they take no mouse input.
    for (RenderCard& card : table.enemy.hand.cards)
        advance_card(card, dt);
    // The rows come after the hand, so a card picked up in this very frame already blocks
    // enlarging.
    update_play_table(state, false, dragging, in, dt);
    update_play_table(state, true, dragging, in, dt);
    for (TableSide* side : {&table.player, &table.enemy}) {
        for (RenderCard& card : side->deck.cards)
            advance_card(card, dt);
    }
    if (in.resized && state.phase == GamePhase::GameInProgress)
        table.update_all_positions(BoardGeometry{in.screen, in.mouse});
    // Pushed after the cards, so a card played in the same frame is sent before the pass.
    if (frame_passes(in, state.phase, own_turn(state)))
        out.push_back(packet::GamePlayPass{*state.game_id});
    // The requests were already taken from the scene, so a surrender or chat line that arrives in
    // another phase is dropped, not kept for later.
    if (state.phase == GamePhase::GameInProgress) {
        if (in.surrender_clicked) {
            out.push_back(packet::GameSurrender{});
            state.round_ability.reset();
        }
        if (in.chat) {
            const ChatNames names = chat_names(table.player.profile, table.enemy.profile);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(in.now.time_since_epoch());
            out.push_back(packet::Chat{*state.game_id, ChatMessage{Id{names.own_id}, ms.count(), *in.chat}});
        }
    }
    // For a round started at 12:00:00 the ability is hidden from 12:00:10 on. Only the flag
    // changes; the ability itself stays stored.
    if (state.round_started && in.now >= *state.round_started + kRoundAbilityShown)
        state.show_round_ability = false;
    return out;
}

void update_match(PvpScene& scene, float dt) {
    MatchInput in = MatchInput::current();
    // Reading and clearing in one step makes each click or entered line count for one frame only.
    in.pass_clicked = std::exchange(scene.requests.pass, false);
    in.surrender_clicked = std::exchange(scene.requests.surrender, false);
    in.chat = std::exchange(scene.requests.chat, std::nullopt);
    std::vector<Packet> moves;
    {
        // The inner block ends the lock before any packet is sent or the lock on the notices is
        // taken.
        auto state = scene.state.lock();
        moves = update_match_board(*state, scene.dragging, in, dt);
    }
    if (!moves.empty()) {
        auto outbox = scene.services->get<Outbox>();
        for (const Packet& packet : moves) {
            // A failed send does not stop the loop; the packets after it are still tried.
            if (!outbox->send(packet))
                keep_unsent(*scene.services->get<App>(), packet);
        }
    }
    auto coins = scene.coins.lock();
    advance_coins(*coins, dt);
}

}  // namespace quillfen
