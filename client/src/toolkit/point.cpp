#include "toolkit/point.hpp"

#include <fmt/format.h>       // the text form
#include <nlohmann/json.hpp>  // the JSON form

namespace quillfen {

std::string to_string(const Point& point) {
    return fmt::format("{:.2f},{:.2f}", point.x, point.y);
}

void to_json(nlohmann::json& out, const Point& point) {
    out = nlohmann::json{{"x", point.x}, {"y", point.y}};
}

namespace {

[[noreturn]] void bad_point(const nlohmann::json& in, const char* expected) {
    throw nlohmann::json::type_error::create(302, std::string("invalid type: expected ") + expected, &in);
}

float number_of(const nlohmann::json& value, const nlohmann::json& whole) {
    if (!value.is_number()) {
        bad_point(whole, "struct Point");
    }
    return value.get<float>();
}

}  // namespace

void from_json(const nlohmann::json& in, Point& point) {
    if (in.is_array()) {
        if (in.size() != 2) {
            bad_point(in, "struct Point with 2 elements");
        }
        point = Point{number_of(in[0], in), number_of(in[1], in)};
        return;
    }
    if (!in.is_object()) {
        bad_point(in, "struct Point");
    }
    // The reader keeps only the last of repeated members, so a repeated "x" or "y" cannot be
    // seen here; both must be present.
    const auto x = in.find("x");
    const auto y = in.find("y");
    if (x == in.end() || y == in.end()) {
        bad_point(in, "struct Point");
    }
    point = Point{number_of(*x, in), number_of(*y, in)};
}

}  // namespace quillfen
