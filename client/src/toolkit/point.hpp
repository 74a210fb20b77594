// point: a 2-D point or size in screen pixels (y grows downwards).
//
// Also part of the local configuration record, so it has a JSON form: read from an
// object {"x": .., "y": ..} or an array [x, y], written as the object.
#pragma once

#include <string>  // the text form

#include <nlohmann/json_fwd.hpp>  // the JSON form

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A point, or a size (x = width, y = height), in screen pixels.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point&, const Point&) = default;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The text form: both coordinates with two decimals joined by "," ("1336.00,900.00").
std::string to_string(const Point& point);

// Writes the point as {"x": x, "y": y}.
void to_json(nlohmann::json& out, const Point& point);

// Reads {"x", "y"} (both required, once each, other members skipped) or [x, y]; anything
// else throws the JSON reader's type error naming "struct Point".
void from_json(const nlohmann::json& in, Point& point);

}  // namespace quillfen
