/*
 * Ends a card's motion by applying its queued actions, each of which replaces the animation.
 */
#include "cards/finish_action.hpp"

#include "cards/render_card.hpp"  // the card the actions change

namespace quillfen {

void FinishAction::apply(RenderCard& card) const {
    if (const auto* set = std::get_if<finish_action::SetVisible>(this)) {
        card.visible = set->visible;
        card.animation = animation::Static{};
        return;
    }
    // Reached for the remaining alternative, the jitter, centred on where the card is now.
    animation::Jitter jitter;
    jitter.speed = kFinishJitterSpeed;
    jitter.radius = kFinishJitterRadius;
    jitter.origin = card.pos;
    card.animation = jitter;
}

bool run_finish_actions(RenderCard& card) {
    if (!card.animation.is_finished()) {
        return false;
    }
    if (card.on_finish.empty()) {
        card.animation = animation::Static{};
    }
    // Later actions override the animation of earlier ones: SetVisible then Jitter sets the
    // visibility and leaves the card wandering.
    for (const FinishAction& action : card.on_finish) {
        action.apply(card);
    }
    card.on_finish.clear();
    return true;
}

}  // namespace quillfen
