#include "toolkit/alpha_texture.hpp"

#include <rlgl.h>  // rlLoadTexture

#if defined(__APPLE__)
#include <OpenGL/gl3.h>  // glBindTexture, glTexParameteriv
#else
#include <GL/gl.h>  // glBindTexture, glTexParameteriv
#endif

#ifndef GL_TEXTURE_SWIZZLE_RGBA
#define GL_TEXTURE_SWIZZLE_RGBA 0x8E46
#endif

namespace quillfen {

Texture2D load_alpha_texture(const unsigned char* coverage, int width, int height) {
    Texture2D texture{};
    texture.id = rlLoadTexture(coverage, width, height, PIXELFORMAT_UNCOMPRESSED_GRAYSCALE, 1);
    if (texture.id == 0) {
        return texture;
    }
    texture.width = width;
    texture.height = height;
    texture.mipmaps = 1;
    texture.format = PIXELFORMAT_UNCOMPRESSED_GRAYSCALE;
    // rlgl swizzles a grey texture to (r, r, r, 1); coverage wants (1, 1, 1, r).
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace quillfen
