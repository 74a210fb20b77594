#include "cards/card_face.hpp"

#include <algorithm>  // min
#include <cctype>     // tolower
#include <deque>      // the clip stack set aside
#include <set>        // art names reported missing
#include <string>     // art names
#include <utility>    // exchange

#include <rlgl.h>  // the scissor test, batch flushes, the face framebuffer, the pose matrix

#include "cards/card_faces.hpp"     // the face store
#include "cards/rarity_colors.hpp"  // frame colours
#include "lib/log.hpp"              // a missing art
#include "toolkit/clip_stack.hpp"   // re-applying the innermost clip
#include "toolkit/color.hpp"        // colour texts, ink
#include "toolkit/palette.hpp"      // colours by role
#include "toolkit/rl_backend.hpp"   // caches, text and textures

namespace quillfen {

namespace {

// Drawn where a card's art is missing.
constexpr std::string_view kArtTarget = "client::render_card";
constexpr Rectangle kFrame{8.0f, 8.0f, 240.0f, 376.0f};
constexpr float kFrameRoundness = 0.0666667f;
constexpr float kFrameThickness = 8.0f;
constexpr int kSegments = 5;
constexpr float kKindSize = 32.0f;
constexpr float kKindPitch = 40.0f;
constexpr float kKindRoundness = 0.25f;

// Integer channel arithmetic on truncated float products, capped at 255.
unsigned char darker(unsigned char c, float k) {
    return static_cast<unsigned char>(std::min(255, static_cast<int>(static_cast<float>(c) * k)));
}

unsigned char lighter(unsigned char c, float k) {
    return static_cast<unsigned char>(std::min(255, c + static_cast<int>(static_cast<float>(255 - c) * k)));
}

Color shade(Color c, unsigned char (*f)(unsigned char, float), float k) {
    return Color{f(c.r, k), f(c.g, k), f(c.b, k), c.a};
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Sets the GUI's clip and shade aside while a face is drawn in its own coordinates: text
// and texture culling test the face's own area. A composition also switches the clip's
// scissor test off, for the face is drawn whole into its own target; a face drawn on
// screen stays under the clip, and its colours are multiplied by shade.
class FaceScope {
  public:
    FaceScope(RlBackend& backend, bool composing, float shade)
        : backend_(backend),
          composing_(composing),
          clips_(std::exchange(backend.scissor_stack, {})),
          screen_(std::exchange(backend.screen_size, Point{static_cast<float>(kCardFaceWidth),
                                                           static_cast<float>(kCardFaceHeight)})),
          shade_(std::exchange(backend.shade, shade)) {
        if (composing_ && !clips_.empty()) {
            rlDrawRenderBatchActive();
            rlDisableScissorTest();
        }
    }
    ~FaceScope() {
        backend_.shade = shade_;
        backend_.screen_size = screen_;
        backend_.scissor_stack = std::move(clips_);
        if (composing_ && !backend_.scissor_stack.empty()) {
            rlDrawRenderBatchActive();
            rlEnableScissorTest();
            const ScissorBox box = scissor_box(backend_.scissor_stack.back(), GetRenderHeight());
            rlScissor(box.x, box.y, box.width, box.height);
        }
    }
    FaceScope(const FaceScope&) = delete;
    FaceScope& operator=(const FaceScope&) = delete;

  private:
    RlBackend& backend_;
    bool composing_;
    std::deque<Rect> clips_;
    Point screen_;
    float shade_;
};

void draw_texture_at(RlBackend& backend, std::string_view name, Rect dest) {
    backend.render_tex(backend.get_static_tex(name), dest, Point{}, false, 0.0f);
}

// The card's art; an art name the bundle does not hold (or none) draws a plain panel and
// is reported once, since the art comes from the server's data.
void draw_art(RlBackend& backend, const std::string& name, Rect dest) {
    const auto found = backend.static_textures.find(name);
    if (found != backend.static_textures.end()) {
        backend.render_tex(found->second, dest, Point{}, false, 0.0f);
        return;
    }
    static std::set<std::string> reported;  // main thread only
    if (reported.insert(name).second)
        log::warn(kArtTarget, "Card art \"{}\" not found: drawn as a plain panel", name);
    DrawRectangleRec(Rectangle{dest.x, dest.y, dest.width, dest.height},
                     backend.shaded(palette::kPlaceholder));
}

void draw_effect(RlBackend& backend, const Card& card) {
    const auto text = card.get_effect_text();
    if (!text) {
        backend.render_text("play-20", "No effect", palette::kInk, 16.0f, 310.0f);
        return;
    }
    backend.render_text("play-bold-24", text->first + ":", palette::kInk, 16.0f, 294.0f);
    backend.render_text("play-20", text->second, palette::kInk, 24.0f, 322.0f);
}

void draw_kinds(RlBackend& backend, const Card& card) {
    float y = kind_column_top(card.kinds.size());
    for (const CardKind kind : card.kinds) {
        const Rectangle box{8.0f, y, kKindSize, kKindSize};
        DrawRectangleRounded(box, kKindRoundness, kSegments, backend.shaded(palette::kWhite));
        DrawRectangleRoundedLinesEx(box, kKindRoundness, kSegments, 1.0f, backend.shaded(palette::kInk));
        draw_texture_at(backend, "kind_" + lower(display(kind)), Rect{8.0f, y, kKindSize, kKindSize});
        y += kKindPitch;
    }
}

// The whole face in its own coordinates (0, 0) to (256, 392), into whatever target and
// under whatever matrix are current; every colour goes through the backend's shade.
void draw_face_parts(RlBackend& backend, const RenderCard& card) {
    const Color frame = GameColor::from_hex(RARITY_COLORS[static_cast<std::size_t>(card.card.rarity)]);
    const FaceGradient gradient = face_gradient(card.card);
    DrawRectangleGradientEx(kFrame, backend.shaded(gradient.top_left), backend.shaded(gradient.bottom_left),
                            backend.shaded(gradient.bottom_right), backend.shaded(gradient.top_right));
    DrawRectangleRoundedLinesEx(kFrame, kFrameRoundness, kSegments, kFrameThickness, backend.shaded(frame));

    const Vector2 name_size = backend.get_text_size(card.name, "play-bold-24");
    backend.render_text("play-bold-24", card.name, frame, 128.0f - name_size.x / 2.0f,
                        20.0f - name_size.y / 2.0f);
    draw_art(backend, card.tex_name, Rect{8.0f, 44.0f, 240.0f, 240.0f});
    draw_texture_at(backend, "border", Rect{8.0f, 284.0f, 240.0f, 8.0f});
    draw_effect(backend, card.card);
    if (card.show_kinds && !card.card.kinds.empty()) {
        draw_kinds(backend, card.card);
    }
}

// A colour texture of a face's size, for one composition.
Texture2D new_face_texture() {
    Texture2D texture{};
    texture.id =
        rlLoadTexture(nullptr, kCardFaceWidth, kCardFaceHeight, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, 1);
    texture.width = kCardFaceWidth;
    texture.height = kCardFaceHeight;
    texture.mipmaps = 1;
    texture.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    return texture;
}

// The face's mipmap chain, sampled with trilinear filtering.
void add_mipmaps(CardFace& face) {
    GenTextureMipmaps(&face.texture);
    SetTextureFilter(face.texture, TEXTURE_FILTER_TRILINEAR);
    face.mipmapped = true;
}

}  // namespace

std::string card_face_key(const RenderCard& card) {
    std::string key;
    write_card_face_key(card, key);
    return key;
}

void write_card_face_key(const RenderCard& card, std::string& out) {
    out.assign("_card_").append(card.tex_name).append("_").append(display(card.card.rarity));
}

FaceGradient face_gradient(const Card& card) {
    const Color base = card.kinds.contains(CardKind::Hero) ? palette::kFaceHero : palette::kFace;
    return FaceGradient{shade(base, darker, 0.9f), shade(base, darker, 0.85f), shade(base, lighter, 0.1f),
                        shade(base, lighter, 0.15f)};
}

float kind_column_top(std::size_t n) {
    return kCardHeight / 2.0f - (kKindPitch * static_cast<float>(n) - 1.0f) / 2.0f;
}

bool face_needs_mipmaps(const RenderCard& card) {
    return card.scale < 1.0f || card.rotation != 0.0f;
}

const CardFace& compose_card_face(RlBackend& backend, const RenderCard& card, bool mipmaps) {
    CardFaces& faces = card_faces();
    CardFace face{new_face_texture(), false};
    {
        FaceScope scope{backend, true, 1.0f};
        if (faces.framebuffer == 0)
            faces.framebuffer = rlLoadFramebuffer();
        rlFramebufferAttach(faces.framebuffer, face.texture.id, RL_ATTACHMENT_COLOR_CHANNEL0,
                            RL_ATTACHMENT_TEXTURE2D, 0);
        BeginTextureMode(RenderTexture2D{faces.framebuffer, face.texture, Texture2D{}});
        ClearBackground(palette::kTransparent);
        // Colours blend as on screen; coverage adds up ("over"), so a glyph's edge on the
        // opaque face stays opaque and the face shows on screen what drawing it there would.
        rlSetBlendFactorsSeparate(RL_SRC_ALPHA, RL_ONE_MINUS_SRC_ALPHA, RL_ONE, RL_ONE_MINUS_SRC_ALPHA,
                                  RL_FUNC_ADD, RL_FUNC_ADD);
        BeginBlendMode(BLEND_CUSTOM_SEPARATE);
        draw_face_parts(backend, card);
        EndBlendMode();
        EndTextureMode();
        // The framebuffer holds no face between compositions: an evicted face's texture is
        // freed at once.
        rlFramebufferAttach(faces.framebuffer, 0, RL_ATTACHMENT_COLOR_CHANNEL0, RL_ATTACHMENT_TEXTURE2D, 0);
    }
    SetTextureWrap(face.texture, TEXTURE_WRAP_CLAMP);
    if (mipmaps) {
        add_mipmaps(face);
    } else {
        SetTextureFilter(face.texture, TEXTURE_FILTER_BILINEAR);
    }
    return faces.cache.insert(card_face_key(card), face);
}

const CardFace& add_face_mipmaps(RlBackend& backend, const RenderCard& card) {
    const std::string key = card_face_key(card);
    const CardFace* cached = card_faces().cache.find(key);
    if (cached == nullptr)
        return compose_card_face(backend, card, true);
    CardFace face = *cached;
    if (!face.mipmapped)
        add_mipmaps(face);
    return card_faces().cache.insert(key, face);
}

void create_card_texture(RlBackend& backend, const RenderCard& card) {
    compose_card_face(backend, card, true);
}

void draw_card_face_directly(RlBackend& backend, const RenderCard& card, float factor) {
    FaceScope scope{backend, false, factor};
    rlPushMatrix();
    rlTranslatef(card.pos.x, card.pos.y, 0.0f);
    if (card.rotation != 0.0f)
        rlRotatef(card.rotation, 0.0f, 0.0f, 1.0f);
    rlScalef(card.scale, card.scale, 1.0f);
    rlTranslatef(-static_cast<float>(kCardFaceWidth) / 2.0f, -static_cast<float>(kCardFaceHeight) / 2.0f,
                 0.0f);
    draw_face_parts(backend, card);
    rlPopMatrix();
}

}  // namespace quillfen
