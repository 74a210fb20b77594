// occluded_cards: drawing a pile of overlapping cards (a played row, however long) at the
// cost of what shows. Each card is drawn as render_card draws it, but the pixels that a
// card drawn later hides under the opaque middle of its face are never filled: the depth
// buffer holds, per pixel, the last card whose middle covers it, and every card's shadow,
// face and numbers are depth-tested against it. A pixel a later card paints over opaquely
// ends up the same whether the earlier card was drawn there or not, so the picture is the
// one drawing every card whole gives.
//
// A card's opaque middle is its face's background (everything drawn on it blends over it,
// so it stays opaque), inset so that the filtered samples of its pose read only background
// texels; it counts only when the card is drawn from a cached face without a shader, at a
// scale of 0.2 or more, and the face's background is wholly opaque (read back once per
// face texture).
#pragma once

#include <vector>  // the cards in drawing order

#include "cards/render_card.hpp"  // the cards drawn
#include "toolkit/rect.hpp"       // the opaque middle

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The opaque middle of a face, in face pixels (256 x 392): its background inset by 16
// pixels.
Rect face_opaque_middle();

// Whether the card, drawn now, hides what lies under its face's opaque middle.
bool is_occluder(RlBackend& backend, const RenderCard& card);

// Draws the cards in the order given, the first one lowest; the pixels hidden under a
// later card's opaque middle are skipped. Leaves the depth test off.
void render_cards_occluded(RlBackend& backend, const std::vector<const RenderCard*>& cards);

}  // namespace quillfen
