// finish_action: what happens to a card once its animation is finished: it is shown or
// hidden, or it starts to wander slightly around where its move ended.
#pragma once

#include <variant>  // the variant

namespace quillfen {

struct RenderCard;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

namespace finish_action {

// visible := the flag; the animation becomes Static.
struct SetVisible {
    bool visible = false;
    friend bool operator==(const SetVisible&, const SetVisible&) = default;
};

// The animation becomes a Jitter of speed 2 and radius 5 around the card's position.
struct Jitter {
    friend bool operator==(const Jitter&, const Jitter&) = default;
};

}  // namespace finish_action

struct FinishAction : std::variant<finish_action::SetVisible, finish_action::Jitter> {
    using variant::variant;

    // Applies the action to the card.
    void apply(RenderCard& card) const;
};

// Speed and radius of the wander FinishAction's Jitter starts.
inline constexpr float kFinishJitterSpeed = 2.0f;
inline constexpr float kFinishJitterRadius = 5.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Once the card's animation is finished: runs its on_finish actions in order (none: the
// animation becomes Static) and empties the list. Returns whether it ran.
bool run_finish_actions(RenderCard& card);

}  // namespace quillfen
