// effect_sprite: EffectSprite, a textured sprite that flies across the screen along its
// animation (the match scene's card-change effects). App::effects keeps them in insertion
// order; App::update moves them and drops finished ones, App::render draws them.
#pragma once

#include <optional>  // the shader
#include <string>    // the texture key

#include "cards/render_card.hpp"  // CardShader: a shader name with its uniforms
#include "toolkit/animation.hpp"  // the motion
#include "toolkit/point.hpp"      // position and size

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct EffectSprite {
    std::string texture;                // static texture key
    std::optional<CardShader> shader;   // applied around the draw
    Animation animation;                // moves pos; its rotation and scale are ignored
    Point pos;                          // top-left of the unturned sprite
    Point size;                         // drawn width and height
    float rotation = 0.0f;              // degrees about the sprite's centre, fixed
    bool remove_when_finished = false;  // finished when the animation is
    bool finished = false;              // finished sprites are removed
    std::string about;                  // what it shows a change of; "" for nothing in particular
};

}  // namespace quillfen
