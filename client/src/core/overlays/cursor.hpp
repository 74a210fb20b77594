// cursor: the client's own mouse cursor, drawn last in every frame (the system cursor is
// hidden). RlBackend::cursor picks the picture: 1 "cursor_active" with the shader "select",
// 2 "cursor_pick", anything else the built-in "cursor". The first two come with the
// server's assets bundle, so until it is loaded the built-in picture stands in for them.
#pragma once

#include <cstdint>      // the cursor value
#include <string_view>  // texture keys

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The texture drawn and whether the shader "select" is applied around it.
struct CursorPicture {
    std::string_view texture;
    bool select_shader = false;
};

inline constexpr float kCursorSize = 48.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The picture for the cursor value among the backend's loaded textures.
CursorPicture cursor_picture(const RlBackend& backend, std::uint8_t cursor);

// Draws the cursor picture at the mouse position.
void render_cursor(RlBackend& backend);

}  // namespace quillfen
