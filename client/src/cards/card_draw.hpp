// card_draw: drawing a card on screen: its cached face scaled, turned and shaded, an
// optional shadow, and its attack and debuff drawn live on top; and the face-down back.
// Faces come from the client's face cache (cards/card_faces), within its per-frame
// composition time.
//
// Shaders: "select" while hovered, then "fade" while faded, then the card's own shader; a
// later one replaces an earlier, so the card's own wins over "fade" and "fade" over "select".
#pragma once

#include <string>  // number texts and typeface keys

#include "cards/render_card.hpp"  // the card drawn
#include "toolkit/point.hpp"      // centres
#include "toolkit/rect.hpp"       // number boxes

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One of the two numbers on a drawn card: its text, the box it is centred in and the key
// of its typeface.
struct CardNumber {
    std::string text;
    Rect box;
    std::string font_key;

    friend bool operator==(const CardNumber&, const CardNumber&) = default;
};

// Where a card's attack and debuff go for its pose.
struct CardNumbers {
    CardNumber attack;
    CardNumber debuff;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The attack (upper left) and debuff (upper right) of the card at its pose: anchors turn
// with the card; a positive bonus gives a fixed 65 x 65 box moved 10 pixels outwards.
CardNumbers card_numbers(const RenderCard& card);

// Draws the card centred at pos from its cached face; a face not cached (or without the
// mipmap chain its pose needs) is composed first while the frame's composition time lasts
// (always for a card drawn through a shader), else drawn straight on screen this frame. A
// face off the screen or the clip is not composed. A card without art (face down to the
// player) is drawn as the card back.
void render_card(RlBackend& backend, const RenderCard& card);

// Draws "card_back" at 256 x 392 times scale centred on centre, turned about that centre.
void render_card_back(RlBackend& backend, Point centre, float scale, float rotation);

}  // namespace quillfen
