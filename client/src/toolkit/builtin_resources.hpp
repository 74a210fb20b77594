// builtin_resources: the resources compiled into the program: the six built-in images,
// the Play typeface in two cuts and the shader texts (all embedded at build time).
#pragma once

#include <span>         // resource bytes and tables
#include <string_view>  // names and shader texts

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A named resource file held in memory.
struct BuiltinBlob {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

// A shader program: its name, GLSL texts (NUL-terminated) and declared uniform names.
struct ShaderSource {
    std::string_view name;
    const char* vertex;
    const char* fragment;
    std::span<const std::string_view> uniforms;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The built-in PNG images in load order: "cursor", "gui" and the four "card_icon_*".
std::span<const BuiltinBlob> builtin_images();

// The TrueType faces in load order: "play" (Regular), "play-bold" (Bold).
std::span<const BuiltinBlob> builtin_faces();

// The nine shader programs in load order, all on one vertex shader.
std::span<const ShaderSource> builtin_shaders();

}  // namespace quillfen
