// card_change: one ChangeCard applied to one card of the match board, with the flying
// "fireball" that shows it: from a random point of the band above the screen onto the
// card in 0.7 s, coloured green (attack), red (debuff) or amber (rarity). Setting attack
// or debuff outright changes the numbers without an effect.
#pragma once

#include "cards/render_card.hpp"     // the card changed
#include "messages/change_card.hpp"  // the change
#include "toolkit/point.hpp"         // the screen size

namespace quillfen {

class App;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Changes the card and, except for SetAttack and SetDeBuff, appends the effect sprite to
// App::effects under its lock: one per card and kind while it flies (later changes of the
// kind coalesce into it), and none beyond 256 effects in flight.
void apply_card_change(App& app, RenderCard& card, const ChangeCard& change, Point screen);

// Where an effect aimed at the card lands: where its animation ends, or its position when
// the animation has no end point (static, a pop-in, a finished path).
Point effect_target(const RenderCard& card);

}  // namespace quillfen
