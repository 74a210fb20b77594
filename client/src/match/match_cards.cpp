/*
 * Builds each match card in layers: base_card fills in what they share, face_up or face_down adds
 * the face or the placeholder, and dealt adds the move from deck to hand. The public recipes only
 * choose a combination, so a change in one layer reaches each recipe built on it.
 */
#include "match/match_cards.hpp"

#include <utility>  // move

namespace quillfen {

namespace {

constexpr float kFaceUpScale = 0.5f;

// Every match card starts this way: static at (0, 0), draw order 1, every flag off.
RenderCard base_card(const Id& id, float scale, bool shadow, bool visible) {
    RenderCard card;
    card.id = id;
    card.created_at = std::chrono::system_clock::now();
    card.scale = scale;
    card.shadow = shadow;
    card.visible = visible;
    return card;
}

RenderCard face_up(const Id& id, const Card& face, bool visible) {
    RenderCard card = base_card(id, kFaceUpScale, true, visible);
    // This stamps created_at a second time, so a face-up card's time is that of its reveal.
    reveal_card(card, face);
    return card;
}

RenderCard face_down(const Id& id, bool visible) {
    RenderCard card = base_card(id, 0.0f, false, visible);
    card.card = Card::placeholder();
    return card;
}

// The one id names both ends of the move, so it must be the hand's owner.
RenderCard dealt(RenderCard card, const Id& player) {
    card.transition(Location{location::Deck{player}}, Location{location::Hand{player}});
    card.on_finish = {finish_action::Jitter{}};
    return card;
}

}  // namespace

// Leaves scale, shadow and visibility alone: a face-down card revealed this way still has scale 0
// until something else sets it.
void reveal_card(RenderCard& card, const Card& face) {
    card.card = face;
    card.tex_name = face.get_tex_name();
    card.name = face.get_name();
    card.created_at = std::chrono::system_clock::now();
}

RenderCard hero_card(const Id& id, const Card& face) {
    return face_up(id, face, true);
}

RenderCard local_deck_card(const Id& id, const Card& face) {
    return face_up(id, face, false);
}

RenderCard opponent_deck_card(const Id& id) {
    return face_down(id, false);
}

RenderCard local_hand_card(const Id& id, const Card& face, const Id& local_id) {
    return dealt(face_up(id, face, true), local_id);
}

RenderCard opponent_hand_card(const Id& id, const Id& opponent_id) {
    return dealt(face_down(id, true), opponent_id);
}

RenderCard spawned_card(const Id& id, const Card& face) {
    return face_up(id, face, true);
}

}  // namespace quillfen
