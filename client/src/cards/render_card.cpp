/*
 * Builds drawable cards and chains their motions. A new motion waits behind a running Way or
 * Sequence, but the card's own pose is set to the new start at once.
 */
#include "cards/render_card.hpp"

#include <utility>  // move
#include <variant>  // the current animation's variant

namespace quillfen {

RenderCard RenderCard::shadowed(Card card, float scale) {
    RenderCard shown{Id::random(), std::move(card)};
    shown.scale = scale;
    shown.shadow = true;
    return shown;
}

// Members are initialised in declaration order, so the texture key and name are read from shown
// before it is moved into card.
RenderCard::RenderCard(Id card_id, Card shown)
    : id(std::move(card_id)),
      tex_name(shown.get_tex_name()),
      name(shown.get_name()),
      card(std::move(shown)),
      created_at(std::chrono::system_clock::now()) {}

RenderCard RenderCard::transition(const Location& from, const Location& to) {
    transition_to = to;
    transition_from = from;
    return *this;
}

void RenderCard::recalculate_animation(const Way& target, std::optional<Animation> next, Point start,
                                       float start_rotation, float start_scale, float time) {
    pos = start;
    rotation = start_rotation;
    scale = start_scale;
    // The target and time count only when no animation is given.
    Animation motion = next ? std::move(*next) : Animation::way_to(target, time);
    if (auto* sequence = std::get_if<animation::Sequence>(&animation)) {
        sequence->members.push_back(std::move(motion));
    } else if (std::holds_alternative<animation::Way>(animation)) {
        // A second motion turns the Way into a Sequence of two; a third is then appended by the
        // branch above.
        animation::Sequence both;
        both.members.push_back(std::move(animation));
        both.members.push_back(std::move(motion));
        animation = std::move(both);
    } else {
        animation = std::move(motion);
    }
}

}  // namespace quillfen
