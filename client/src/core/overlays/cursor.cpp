/*
 * Chooses the cursor texture apart from drawing it, so the choice depends only on the cursor value
 * and the loaded textures. A value whose texture is not loaded falls through to "cursor", without
 * the shader.
 */
#include "core/overlays/cursor.hpp"

#include <raylib.h>  // GetMousePosition, EndShaderMode

#include "toolkit/rl_backend.hpp"

namespace quillfen {

CursorPicture cursor_picture(const RlBackend& backend, std::uint8_t cursor) {
    const auto loaded = [&](std::string_view name) {
        return backend.static_textures.contains(std::string{name});
    };
    if (cursor == 1 && loaded("cursor_active"))
        return {"cursor_active", true};
    if (cursor == 2 && loaded("cursor_pick"))
        return {"cursor_pick", false};
    return {"cursor", false};
}

void render_cursor(RlBackend& backend) {
    const Vector2 mouse = GetMousePosition();
    const CursorPicture picture = cursor_picture(backend, backend.cursor);
    if (picture.select_shader)
        backend.use_shader("select");
    backend.render_tex(backend.get_static_tex(picture.texture),
                       Rect{mouse.x, mouse.y, kCursorSize, kCursorSize}, Point{}, false, 0.0f);
    // Must pair with use_shader above, or whatever is drawn next would still go through "select".
    if (picture.select_shader)
        EndShaderMode();
}

}  // namespace quillfen
