#include "cards/card_draw.hpp"

#include <algorithm>  // min
#include <chrono>     // composition time
#include <cmath>      // ceil, cos, sin
#include <string>     // the face key

#include <raylib.h>  // drawing
#include <rlgl.h>    // the shadow's matrix

#include "cards/card_face.hpp"     // the cached face
#include "cards/card_faces.hpp"    // the face store
#include "toolkit/color.hpp"       // ink
#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // textures, shaders and text
#include "toolkit/saturate.hpp"    // typeface sizes

namespace quillfen {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kShadowOffset = 10.0f;
constexpr float kBonusBox = 65.0f;
constexpr float kBonusShift = 10.0f;
// What the "fade" shader multiplies a face's colours by.
constexpr float kFadeFactor = 0.55f;

Point turned(Point v, float degrees) {
    const float a = degrees * kDegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Point{v.x * c - v.y * s, v.x * s + v.y * c};
}

CardNumber number(std::int64_t value, Point centre, bool bonus, float scale, float shift) {
    const float side = bonus ? kBonusBox : 50.0f * scale;
    const float size = bonus ? 2.0f * std::ceil(32.5f * scale) : 2.0f * std::ceil(20.0f * scale);
    if (bonus) {
        centre.x += shift;
    }
    return CardNumber{std::to_string(value), Rect{centre.x - side / 2.0f, centre.y - side / 2.0f, side, side},
                      "play-" + std::to_string(saturate_cast<long long>(size))};
}

void draw_number(const RlBackend& backend, const CardNumber& n, Color color, float rotation) {
    // Sizes outside the loaded typefaces are not drawn.
    if (backend.font(n.font_key) == nullptr) {
        return;
    }
    const Rect moved{n.box.x + 1.0f, n.box.y + 1.0f, n.box.width, n.box.height};
    backend.render_text_centered_ex(n.font_key, n.text, palette::kInk, moved, rotation);
    backend.render_text_centered_ex(n.font_key, n.text, color, n.box, rotation);
}

// The cached face at the card's pose; one to compose first when it is missing (or lacks the
// mipmap chain the pose samples) and the frame's composition time allows, or the card is
// drawn through a shader, which only a composed face takes; else the face straight on
// screen, composed in a later frame.
void draw_face(RlBackend& backend, const RenderCard& card, Rect dest) {
    // Main thread only: the key's storage is kept from card to card.
    static std::string key;
    write_card_face_key(card, key);
    const bool mipmaps = face_needs_mipmaps(card);
    FaceCache& faces = card_faces().cache;
    const CardFace* face = faces.use(key);
    if (face == nullptr || (mipmaps && !face->mipmapped)) {
        const bool through_shader = card.shader.has_value() || (card.hovered && !card.faded);
        if (!through_shader && !faces.may_compose() && faces.may_draw_directly(key)) {
            // "fade" darkens the face alone and ignores the backend's shade.
            draw_card_face_directly(backend, card, card.faded ? kFadeFactor : backend.shade);
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        face =
            face == nullptr ? &compose_card_face(backend, card, mipmaps) : &add_face_mipmaps(backend, card);
        faces.spend(std::chrono::steady_clock::now() - start);
    }

    if (card.hovered) {
        backend.use_shader("select");
    }
    if (card.faded) {
        backend.use_shader("fade");
    }
    if (card.shader) {
        backend.use_shader_uniforms(card.shader->name, card.shader->uniforms);
    }
    backend.render_tex(face->texture, dest, Point{dest.width / 2.0f, dest.height / 2.0f}, true,
                       card.rotation);
    if (card.shader) {
        EndShaderMode();
    }
    if (card.hovered || card.faded) {
        EndShaderMode();
    }
}

}  // namespace

CardNumbers card_numbers(const RenderCard& card) {
    const float s = card.scale;
    const float w = static_cast<float>(kCardFaceWidth) * s;
    const float h = static_cast<float>(kCardFaceHeight) * s;
    const float y = -h / 2.0f + 40.0f + 25.0f * s;
    const Point a = turned(Point{-w / 2.0f + 8.0f + 25.0f * s, y}, card.rotation);
    const Point d = turned(Point{w / 2.0f - 8.0f - 25.0f * s, y}, card.rotation);
    const Point ca{card.pos.x + a.x, card.pos.y + a.y};
    const Point cd{card.pos.x + d.x, card.pos.y + d.y};
    return CardNumbers{
        number(card.card.get_quality_attack(), ca, card.card.attack_bonus > 0, s, kBonusShift),
        number(card.card.get_quality_debuff(), cd, card.card.debuff_bonus > 0, s, -kBonusShift)};
}

void render_card(RlBackend& backend, const RenderCard& card) {
    if (card.tex_name.empty()) {
        render_card_back(backend, card.pos, card.scale, card.rotation);
        return;
    }
    const float s = card.scale;
    const float w = static_cast<float>(kCardFaceWidth) * s;
    const float h = static_cast<float>(kCardFaceHeight) * s;
    const Rect face{card.pos.x - w / 2.0f, card.pos.y - h / 2.0f, w, h};

    if (card.shadow) {
        rlPushMatrix();
        rlTranslatef(card.pos.x + kShadowOffset, card.pos.y + kShadowOffset, 0.0f);
        rlRotatef(card.rotation, 0.0f, 0.0f, 1.0f);
        DrawRectangleRounded(Rectangle{-w / 2.0f, -h / 2.0f, w, h}, 16.0f / std::min(w, h), 5,
                             palette::kSoftShadow);
        rlPopMatrix();
    }
    // A face that would not be drawn is neither composed nor looked up.
    if (backend.tex_visible(face)) {
        draw_face(backend, card, face);
    }

    const CardNumbers numbers = card_numbers(card);
    draw_number(backend, numbers.attack, palette::kAttack, card.rotation);
    draw_number(backend, numbers.debuff, palette::kDebuff, card.rotation);
}

void render_card_back(RlBackend& backend, Point centre, float scale, float rotation) {
    const float w = static_cast<float>(kCardFaceWidth) * scale;
    const float h = static_cast<float>(kCardFaceHeight) * scale;
    // Turned about its centre, as faces are, so a back stays on its slot at any angle.
    backend.render_tex(backend.get_static_tex("card_back"),
                       Rect{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h}, Point{w / 2.0f, h / 2.0f}, false,
                       rotation);
}

}  // namespace quillfen
