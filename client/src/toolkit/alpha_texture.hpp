// alpha_texture: a single-channel texture that samples as white with the channel as its
// alpha, (1, 1, 1, a). Typeface atlases use it: the same samples as raylib's grey-alpha
// atlas (whose grey is always 255) in half the memory.
#pragma once

#include <raylib.h>  // Texture2D

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Uploads width x height coverage bytes (main thread); point filtering, like LoadTextureFromImage.
Texture2D load_alpha_texture(const unsigned char* coverage, int width, int height);

}  // namespace quillfen
