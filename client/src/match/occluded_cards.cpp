#include "match/occluded_cards.hpp"

#include <cstddef>        // indices
#include <string>         // face keys
#include <unordered_map>  // the art's opacity by face texture

#if defined(__APPLE__)
#include <OpenGL/gl.h>  // clearing the depth buffer
#else
#include <GL/gl.h>  // clearing the depth buffer
#endif
#include <raylib.h>  // images, rectangles
#include <rlgl.h>    // depth test, masks, matrices

#include "cards/card_draw.hpp"  // render_card
#include "cards/card_face.hpp"  // face keys and sizes
#include "cards/card_faces.hpp"
#include "toolkit/rl_backend.hpp"  // the face cache

namespace quillfen {

namespace {

// The face's background, in face pixels: opaque, as is all drawn over it.
constexpr Rect kBackground{8.0f, 8.0f, 240.0f, 376.0f};
// Filtered samples reach at most this many face pixels at a scale of 0.2 or more.
constexpr float kInset = 16.0f;
constexpr float kMinOccluderScale = 0.2f;
// Beyond this many cards the depths would run out of precision: all are drawn whole.
constexpr std::size_t kMaxCards = std::size_t{1} << 20;
constexpr std::size_t kMaxOpacityEntries = 1024;

struct Opacity {
    std::string key;
    bool opaque = false;
};

// Whether the face's background is wholly opaque, read back once per face texture (main
// thread only; dropped whole once it holds kMaxOpacityEntries).
bool background_opaque(const CardFace& face, const std::string& key) {
    static std::unordered_map<unsigned int, Opacity> known;
    const auto found = known.find(face.texture.id);
    if (found != known.end() && found->second.key == key)
        return found->second.opaque;
    if (known.size() >= kMaxOpacityEntries)
        known.clear();
    rlDrawRenderBatchActive();
    Image image = LoadImageFromTexture(face.texture);
    bool opaque = image.data != nullptr && image.width == kCardFaceWidth && image.height == kCardFaceHeight;
    if (opaque && image.format != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8)
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* pixels = static_cast<const unsigned char*>(image.data);
    // A render texture holds the face upside down.
    for (int y = static_cast<int>(kBackground.y);
         opaque && y < static_cast<int>(kBackground.y + kBackground.height); ++y) {
        const int row = kCardFaceHeight - 1 - y;
        for (int x = static_cast<int>(kBackground.x); x < static_cast<int>(kBackground.x + kBackground.width);
             ++x) {
            if (pixels[(row * kCardFaceWidth + x) * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    UnloadImage(image);
    known[face.texture.id] = Opacity{key, opaque};
    return opaque;
}

enum class Role {
    Whole,     // drawn whole, without the depth test (its face may be composed on the way)
    Tested,    // drawn depth-tested
    Occluder,  // drawn depth-tested, and its opaque middle hides what lies under it
};

Role role_of(RlBackend& backend, const RenderCard& card, std::string& key) {
    if (card.tex_name.empty())
        return Role::Tested;
    write_card_face_key(card, key);
    const CardFace* face = card_faces().cache.find(key);
    if (face == nullptr || (face_needs_mipmaps(card) && !face->mipmapped))
        return Role::Whole;
    if (card.shader || card.hovered || card.faded || card.scale < kMinOccluderScale)
        return Role::Tested;
    return background_opaque(*face, key) ? Role::Occluder : Role::Tested;
}

// From here on, every vertex lies at depth z whatever the draws inside set.
void push_flat_depth(float z) {
    const float flatten[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                               0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, z,    1.0f};
    rlPushMatrix();
    rlMultMatrixf(flatten);
}

void occlude(const RenderCard& card, float z) {
    const Rect middle = face_opaque_middle();
    const float s = card.scale;
    const float w = static_cast<float>(kCardFaceWidth) * s;
    const float h = static_cast<float>(kCardFaceHeight) * s;
    push_flat_depth(z);
    rlTranslatef(card.pos.x, card.pos.y, 0.0f);
    rlRotatef(card.rotation, 0.0f, 0.0f, 1.0f);
    DrawRectangleRec(
        Rectangle{-w / 2.0f + middle.x * s, -h / 2.0f + middle.y * s, middle.width * s, middle.height * s},
        WHITE);
    rlPopMatrix();
}

}  // namespace

bool is_occluder(RlBackend& backend, const RenderCard& card) {
    std::string key;
    return role_of(backend, card, key) == Role::Occluder;
}

Rect face_opaque_middle() {
    return Rect{kBackground.x + kInset, kBackground.y + kInset, kBackground.width - 2.0f * kInset,
                kBackground.height - 2.0f * kInset};
}

void render_cards_occluded(RlBackend& backend, const std::vector<const RenderCard*>& cards) {
    const std::size_t n = cards.size();
    if (n < 2 || n > kMaxCards) {
        for (const RenderCard* card : cards)
            render_card(backend, *card);
        return;
    }
    // Later cards lie nearer: card i at depth 1 - (i + 1) / (2 (n + 1)), in (0.5, 1).
    const float step = 0.5f / static_cast<float>(n + 1);
    const auto z_of = [step](std::size_t i) { return -1.0f + static_cast<float>(i + 1) * step; };
    std::vector<Role> roles(n);
    std::string key;
    bool any_occluder = false;
    for (std::size_t i = 0; i < n; ++i) {
        roles[i] = role_of(backend, *cards[i], key);
        any_occluder = any_occluder || (roles[i] == Role::Occluder && i + 1 < n);
    }
    if (!any_occluder) {
        for (const RenderCard* card : cards)
            render_card(backend, *card);
        return;
    }

    // The opaque middles into the depth buffer alone.
    rlDrawRenderBatchActive();
    glClear(GL_DEPTH_BUFFER_BIT);
    rlEnableDepthTest();
    rlEnableDepthMask();
    rlColorMask(false, false, false, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (roles[i] == Role::Occluder)
            occlude(*cards[i], z_of(i));
    }
    rlDrawRenderBatchActive();
    rlColorMask(true, true, true, true);
    rlDisableDepthMask();

    // The cards, each at its own depth: a fragment under a later card's middle fails.
    bool testing = true;
    for (std::size_t i = 0; i < n; ++i) {
        const bool whole = roles[i] == Role::Whole;
        if (whole == testing) {
            rlDrawRenderBatchActive();
            testing = !whole;
            if (testing)
                rlEnableDepthTest();
            else
                rlDisableDepthTest();
        }
        if (whole) {
            render_card(backend, *cards[i]);
            continue;
        }
        push_flat_depth(z_of(i));
        render_card(backend, *cards[i]);
        rlPopMatrix();
    }
    rlDrawRenderBatchActive();
    rlDisableDepthTest();
    rlEnableDepthMask();
}

}  // namespace quillfen
