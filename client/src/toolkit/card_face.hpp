// card_face: a card's face (frame, name, art, effect text, kind icons) composed once into
// a 256 by 392 render texture and cached in the backend under the card-face key
// "_card_<tex_name>_<rarity>". The key holds nothing else, so cards with the same art and
// rarity share one face whatever their kinds, effect or show_kinds.
//
// Composition ignores the GUI's clip rectangles: the scissor test is off while the face is
// drawn and the innermost clip is applied again after. It switches the drawing target, so
// it runs while drawing to the screen, never inside another texture mode.
// Depends on: raylib, toolkit/rl_backend (caches, text, textures), toolkit/render_card.
#pragma once

#include <string>  // the key

#include <raylib.h>  // Color

#include "toolkit/render_card.hpp"  // the card composed

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr int kCardFaceWidth = 256;
inline constexpr int kCardFaceHeight = 392;

// The four corner colours of the face's background gradient.
struct FaceGradient {
    Color top_left;
    Color bottom_left;
    Color bottom_right;
    Color top_right;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// "_card_" + tex_name + "_" + the rarity's display form (_card_fire_imp_epic).
std::string card_face_key(const RenderCard& card);
// The same key written into out, whose storage is reused (drawing builds it every frame).
void write_card_face_key(const RenderCard& card, std::string& out);

// The background gradient: from rgba(241, 234, 214, 255), or rgba(178, 207, 211, 255)
// for a Hero, darkened to the left and lightened to the right.
FaceGradient face_gradient(const Card& card);

// The top of the first of n kind icons; the column is centred on the face's height 196.
float kind_column_top(std::size_t n);

// Composes the card's face and stores it under its key (an existing entry is unloaded and
// replaced); adds the texture's bytes to tex_cache_size. Only the colour texture is kept:
// the render texture's framebuffer and depth buffer are freed. A missing art, "border" or
// "kind_" texture is fatal.
void create_card_texture(RlBackend& backend, const RenderCard& card);

}  // namespace quillfen
