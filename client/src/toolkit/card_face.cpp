#include "toolkit/card_face.hpp"

#include <algorithm>  // min
#include <cctype>     // tolower
#include <deque>      // the clip stack set aside
#include <set>        // art names reported missing
#include <string>     // art names
#include <utility>    // exchange

#include <rlgl.h>  // the scissor test and batch flushes

#include "lib/log.hpp"             // a missing art
#include "toolkit/clip_stack.hpp"  // re-applying the innermost clip
#include "toolkit/color.hpp"       // frame colours
#include "toolkit/rl_backend.hpp"  // caches, text and textures

namespace quillfen {

namespace {

// Drawn where a card's art is missing.
constexpr Color kArtPlaceholder{120, 112, 100, 255};
constexpr std::string_view kArtTarget = "client::render_card";
constexpr Color kKindIconBack{255, 255, 255, 255};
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

// Sets the GUI's clip aside for the composition: the face is drawn whole into its own
// target, whose size is then the screen that text and texture culling test against.
class CompositionScope {
  public:
    explicit CompositionScope(RlBackend& backend)
        : backend_(backend),
          clips_(std::exchange(backend.scissor_stack, {})),
          screen_(std::exchange(backend.screen_size, Point{static_cast<float>(kCardFaceWidth),
                                                           static_cast<float>(kCardFaceHeight)})) {
        if (!clips_.empty()) {
            rlDrawRenderBatchActive();
            rlDisableScissorTest();
        }
    }
    ~CompositionScope() {
        backend_.screen_size = screen_;
        backend_.scissor_stack = std::move(clips_);
        if (!backend_.scissor_stack.empty()) {
            rlDrawRenderBatchActive();
            rlEnableScissorTest();
            const ScissorBox box = scissor_box(backend_.scissor_stack.back(), GetRenderHeight());
            rlScissor(box.x, box.y, box.width, box.height);
        }
    }
    CompositionScope(const CompositionScope&) = delete;
    CompositionScope& operator=(const CompositionScope&) = delete;

  private:
    RlBackend& backend_;
    std::deque<Rect> clips_;
    Point screen_;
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
    DrawRectangleRec(Rectangle{dest.x, dest.y, dest.width, dest.height}, kArtPlaceholder);
}

void draw_effect(RlBackend& backend, const Card& card) {
    const auto text = card.get_effect_text();
    if (!text) {
        backend.render_text("play-20", "No effect", kInk, 16.0f, 310.0f);
        return;
    }
    backend.render_text("play-bold-24", text->first + ":", kInk, 16.0f, 294.0f);
    backend.render_text("play-20", text->second, kInk, 24.0f, 322.0f);
}

void draw_kinds(RlBackend& backend, const Card& card) {
    float y = kind_column_top(card.kinds.size());
    for (const CardKind kind : card.kinds) {
        const Rectangle box{8.0f, y, kKindSize, kKindSize};
        DrawRectangleRounded(box, kKindRoundness, kSegments, kKindIconBack);
        DrawRectangleRoundedLinesEx(box, kKindRoundness, kSegments, 1.0f, kInk);
        draw_texture_at(backend, "kind_" + lower(display(kind)), Rect{8.0f, y, kKindSize, kKindSize});
        y += kKindPitch;
    }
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
    const Color base =
        card.kinds.contains(CardKind::Hero) ? Color{178, 207, 211, 255} : Color{241, 234, 214, 255};
    return FaceGradient{shade(base, darker, 0.9f), shade(base, darker, 0.85f), shade(base, lighter, 0.1f),
                        shade(base, lighter, 0.15f)};
}

float kind_column_top(std::size_t n) {
    return 196.0f - (kKindPitch * static_cast<float>(n) - 1.0f) / 2.0f;
}

void create_card_texture(RlBackend& backend, const RenderCard& card) {
    const std::string key = card_face_key(card);
    CompositionScope scope{backend};
    if (!backend.card_target) {
        backend.card_target = LoadRenderTexture(kCardFaceWidth, kCardFaceHeight);
    }
    BeginTextureMode(*backend.card_target);
    ClearBackground(Color{0, 0, 0, 0});

    const Color frame = GameColor::from_hex(RARITY_COLORS[static_cast<std::size_t>(card.card.rarity)]);
    const FaceGradient gradient = face_gradient(card.card);
    DrawRectangleGradientEx(kFrame, gradient.top_left, gradient.bottom_left, gradient.bottom_right,
                            gradient.top_right);
    DrawRectangleRoundedLinesEx(kFrame, kFrameRoundness, kSegments, kFrameThickness, frame);

    const Vector2 name_size = backend.get_text_size(card.name, "play-bold-24");
    backend.render_text("play-bold-24", card.name, frame, 128.0f - name_size.x / 2.0f,
                        20.0f - name_size.y / 2.0f);
    draw_art(backend, card.tex_name, Rect{8.0f, 44.0f, 240.0f, 240.0f});
    draw_texture_at(backend, "border", Rect{8.0f, 284.0f, 240.0f, 8.0f});
    draw_effect(backend, card.card);
    if (card.show_kinds && !card.card.kinds.empty()) {
        draw_kinds(backend, card.card);
    }
    EndTextureMode();

    Texture2D texture = backend.card_target->texture;
    GenTextureMipmaps(&texture);
    SetTextureFilter(texture, TEXTURE_FILTER_TRILINEAR);
    SetTextureWrap(texture, TEXTURE_WRAP_CLAMP);
    const auto bytes = [](Texture2D t) {
        return static_cast<std::uint64_t>(t.width) * static_cast<std::uint64_t>(t.height) * 4u;
    };
    backend.tex_cache_size += bytes(texture);
    replace_unloading(backend.card_textures, key, texture, [&](Texture2D replaced) {
        UnloadTexture(replaced);
        backend.tex_cache_size -= bytes(replaced);
    });
    // The colour texture now belongs to the cache. The framebuffer goes, and with it its
    // depth buffer; the next face gets a render texture of its own.
    rlUnloadFramebuffer(backend.card_target->id);
    backend.card_target.reset();
}

}  // namespace quillfen
