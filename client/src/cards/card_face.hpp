// card_face: a card's face (frame, name, art, effect text, kind icons) composed into a
// 256 by 392 texture and cached in the client's face cache (card_faces) under the key
// "_card_<tex_name>_<rarity>". The key holds nothing else, so cards with the same art and
// rarity share one face whatever their kinds, effect or show_kinds. The same drawing also
// puts a face straight on screen at a card's pose, for a frame whose composition time is
// spent (see card_draw).
//
// A face drawn at scale 1 or more and unturned samples its first level only, so it is
// composed without a mipmap chain; the chain (trilinear filtering) is added the first time
// the face is drawn smaller or turned. Either way the pixels drawn are those of a face
// composed with its chain.
//
// Composition ignores the GUI's clip rectangles and shade: the scissor test is off while
// the face is drawn and the innermost clip is applied again after. It switches the drawing
// target, so it runs while drawing to the screen, never inside another texture mode.
#pragma once

#include <string>  // the key

#include <raylib.h>  // Color

#include "cards/card_size.hpp"    // the face's size
#include "cards/face_cache.hpp"   // cached faces
#include "cards/render_card.hpp"  // the card composed

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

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

// True when the card at its pose samples its face's mipmap chain: drawn smaller than the
// face, or turned.
bool face_needs_mipmaps(const RenderCard& card);

// Composes the card's face, with its mipmap chain when mipmaps is set, and stores it under
// its key as the most recently drawn (an existing entry is unloaded and replaced; the
// cache may evict others). Only a colour texture per face is made; every composition
// draws through the one card_faces().framebuffer. A missing "border" or "kind_" texture
// is fatal; a missing art draws a plain panel.
const CardFace& compose_card_face(RlBackend& backend, const RenderCard& card, bool mipmaps);

// Gives the cached face under the card's key its mipmap chain (composing the face when it
// is not cached).
const CardFace& add_face_mipmaps(RlBackend& backend, const RenderCard& card);

// Composes the card's face with its mipmap chain (compose_card_face).
void create_card_texture(RlBackend& backend, const RenderCard& card);

// Draws the card's face straight into the current target at the card's pose (centre pos,
// rotation, scale), every colour multiplied by factor (0..1), under the GUI's clip: the
// picture its composed face would give there, without composing it.
void draw_card_face_directly(RlBackend& backend, const RenderCard& card, float factor);

}  // namespace quillfen
