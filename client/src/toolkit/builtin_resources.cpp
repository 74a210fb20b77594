/*
 * Pairs resource names with byte arrays linked into the program and hands them out as read-only
 * spans. Each table is a static local, built on the first call of its function and kept until the
 * process exits, so a returned span stays valid and no resource bytes are copied. Images and faces
 * carry their size, while shader texts are bare pointers that end at their NUL.
 */
#include "toolkit/builtin_resources.hpp"

#include <array>    // the tables
#include <cstddef>  // sizes

// The generated sources define these arrays (one NUL byte past each size).
#define QF_EMBEDDED(symbol)                 \
    namespace quillfen::embedded {          \
    extern const unsigned char symbol[];    \
    extern const std::size_t symbol##_size; \
    }
// These lines must stay at global scope: the macro opens quillfen::embedded itself, and inside
// another namespace the declared names would no longer match their definitions.
QF_EMBEDDED(font_play_regular)
QF_EMBEDDED(font_play_bold)
QF_EMBEDDED(image_cursor)
QF_EMBEDDED(image_gui)
QF_EMBEDDED(image_card_icon_normal)
QF_EMBEDDED(image_card_icon_rare)
QF_EMBEDDED(image_card_icon_epic)
QF_EMBEDDED(image_card_icon_legendary)
QF_EMBEDDED(shader_base_vs)
QF_EMBEDDED(shader_sdf_fs)
QF_EMBEDDED(shader_outline_fs)
QF_EMBEDDED(shader_select_fs)
QF_EMBEDDED(shader_fade_fs)
QF_EMBEDDED(shader_highlight_fs)
QF_EMBEDDED(shader_new_fs)
QF_EMBEDDED(shader_pixelart_fs)
QF_EMBEDDED(shader_blur_fs)
QF_EMBEDDED(shader_grayscale_fs)
#undef QF_EMBEDDED

namespace quillfen {

namespace {

// The size comes from the companion symbol because sizeof cannot be applied to an array declared
// without a bound. It leaves out the trailing NUL.
#define QF_BLOB(name, symbol)                                                           \
    BuiltinBlob {                                                                       \
        name, std::span<const unsigned char>(embedded::symbol, embedded::symbol##_size) \
    }

// Carries no length, so it relies on the NUL byte that follows the array's counted bytes.
#define QF_TEXT(symbol) reinterpret_cast<const char*>(embedded::symbol)

// ShaderSource keeps only a span of these names, so the arrays need static storage; a temporary
// list would be gone when the table is read.
constexpr std::array<std::string_view, 3> kOutlineUniforms{"u_tex_size", "u_outline_size", "u_outline_color"};
constexpr std::array<std::string_view, 2> kHighlightUniforms{"u_color", "u_intensity"};
constexpr std::array<std::string_view, 1> kNewUniforms{"u_time"};
constexpr std::array<std::string_view, 1> kPixelartUniforms{"u_grain"};
constexpr std::array<std::string_view, 2> kBlurUniforms{"resolution", "direction"};

}  // namespace

std::span<const BuiltinBlob> builtin_images() {
    // The count is part of the type: an entry beyond it does not compile, and a missing one leaves
    // a blank entry with an empty name at the end.
    static const std::array<BuiltinBlob, 6> images{
        QF_BLOB("cursor", image_cursor),
        QF_BLOB("gui", image_gui),
        QF_BLOB("card_icon_normal", image_card_icon_normal),
        QF_BLOB("card_icon_rare", image_card_icon_rare),
        QF_BLOB("card_icon_epic", image_card_icon_epic),
        QF_BLOB("card_icon_legendary", image_card_icon_legendary),
    };
    return images;
}

std::span<const BuiltinBlob> builtin_faces() {
    static const std::array<BuiltinBlob, 2> faces{
        QF_BLOB("play", font_play_regular),
        QF_BLOB("play-bold", font_play_bold),
    };
    return faces;
}

std::span<const ShaderSource> builtin_shaders() {
    const char* vertex = QF_TEXT(shader_base_vs);
    // The entries share one vertex pointer, taken when the table is first built. Empty braces give
    // an empty span, meaning no declared uniforms.
    static const std::array<ShaderSource, 9> shaders{
        ShaderSource{"sdf", vertex, QF_TEXT(shader_sdf_fs), {}},
        ShaderSource{"outline", vertex, QF_TEXT(shader_outline_fs), kOutlineUniforms},
        ShaderSource{"select", vertex, QF_TEXT(shader_select_fs), {}},
        ShaderSource{"fade", vertex, QF_TEXT(shader_fade_fs), {}},
        ShaderSource{"highlight", vertex, QF_TEXT(shader_highlight_fs), kHighlightUniforms},
        ShaderSource{"new", vertex, QF_TEXT(shader_new_fs), kNewUniforms},
        ShaderSource{"pixelart", vertex, QF_TEXT(shader_pixelart_fs), kPixelartUniforms},
        ShaderSource{"blur", vertex, QF_TEXT(shader_blur_fs), kBlurUniforms},
        ShaderSource{"grayscale", vertex, QF_TEXT(shader_grayscale_fs), {}},
    };
    return shaders;
}

#undef QF_BLOB
#undef QF_TEXT

}  // namespace quillfen
