// render_card: a card as drawn: the Card with its place on screen, its animation, the
// actions run when the animation ends, and its presentation flags. Cloning is a deep
// copy. Drawing is card_draw's; the face it draws is card_face's.
#pragma once

#include <chrono>    // created_at
#include <cstdint>   // draw order
#include <optional>  // pending moves, the shader
#include <string>    // texture key and name
#include <vector>    // finish actions

#include "cards/finish_action.hpp"    // actions at the end of the motion
#include "model/card.hpp"             // the card shown
#include "model/id.hpp"               // the card's id
#include "model/location.hpp"         // pending moves
#include "toolkit/animation.hpp"      // its motion
#include "toolkit/point.hpp"          // its centre
#include "toolkit/uniform_value.hpp"  // its own shader's uniforms

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A shader by name with the uniforms it is drawn with.
struct CardShader {
    std::string name;
    UniformMap uniforms;
};

struct RenderCard {
    // Destination and origin of a pending move on the match board.
    std::optional<Location> transition_to;
    std::optional<Location> transition_from;
    // The server's card id in a match, a fresh Id::random elsewhere.
    Id id;
    // The art texture's name; empty: the card is shown face down.
    std::string tex_name;
    std::string name;
    Card card;
    std::vector<FinishAction> on_finish;
    std::optional<CardShader> shader;
    Animation animation;
    // The card's centre on screen.
    Point pos;
    std::chrono::system_clock::time_point created_at{};
    // Degrees, clockwise on screen, about pos.
    float rotation = 0.0f;
    // The card is 256 x scale by 392 x scale pixels.
    float scale = 1.0f;
    bool hovered = false;               // drawn with the shader "select"
    bool shadow = false;                // a shadow is drawn under it
    bool dragged = false;               // held by the mouse
    bool show_kinds = false;            // its face, when composed, lists its kinds
    bool remove_when_finished = false;  // dropped once its animation is no longer a Way or Sequence
    bool faded = false;                 // drawn with the shader "fade"
    bool visible = true;                // drawn at all where the caller tests it
    std::uint8_t draw_order = 1;        // 2: drawn after the others

    RenderCard() = default;
    // The card under the id, face up (tex_name and name from the card), created now.
    RenderCard(Id id, Card card);
    // A catalogue card as the gallery and the craft grid show it: a fresh id, the scale,
    // a shadow.
    static RenderCard shadowed(Card card, float scale);

    // Sets the pending move and returns a copy of the changed card.
    RenderCard transition(const Location& from, const Location& to);

    // Starts from (start, start_rotation, start_scale) with the given animation, or a
    // one-step Way to target in time seconds; appended to a current Sequence, queued
    // after a current Way (as a Sequence of both), replacing anything else.
    void recalculate_animation(const Way& target, std::optional<Animation> next, Point start,
                               float start_rotation, float start_scale, float time);
};

}  // namespace quillfen
