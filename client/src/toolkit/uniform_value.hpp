// uniform_value: a value for one shader uniform, and the map of them a drawing applies.
#pragma once

#include <map>      // UniformMap
#include <string>   // uniform names
#include <variant>  // UniformValue

#include <raylib.h>  // Vector2, Color

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Sent as: bool -> float 1.0 / 0.0; float -> float; Vector2 -> vec2; Color -> vec4 with
// each byte divided by 255.
using UniformValue = std::variant<bool, float, Vector2, Color>;

// Uniform name -> value; the order in which they are set has no effect.
using UniformMap = std::map<std::string, UniformValue>;

}  // namespace quillfen
