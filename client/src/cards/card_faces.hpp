// card_faces: the client's store of composed card faces: the face cache (bounded in bytes,
// with the frame's composition time) and the one framebuffer every face is composed in.
// Main thread only: it holds textures of the graphics context; the frame loop starts each
// frame's composition account (FaceCache::begin_frame).
#pragma once

#include "cards/face_cache.hpp"  // the faces

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct CardFaces {
    // Composed faces by card-face key (bytes() is the texture cache size the debug
    // overlay shows).
    FaceCache cache;
    // The framebuffer every face is composed in (0 until the first composition); each face
    // is drawn into a texture of its own attached to it.
    unsigned framebuffer = 0;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The one store; runs the main-thread guard.
CardFaces& card_faces();

}  // namespace quillfen
