/*
 * Computes shades in float and cuts each channel back to a byte through one helper; alpha is never
 * scaled, only kept or set to 255.
 */
#include "toolkit/gui_color.hpp"

#include <algorithm>  // min

#include "toolkit/saturate.hpp"  // truncation

namespace quillfen {

namespace {

// Factors above 1 can overshoot: 200 times 1.5 gives 300, held at 255.
unsigned char channel(float value) {
    return saturate_cast<unsigned char>(std::min(value, 255.0f));
}

}  // namespace

Color gui_scale_rgb(Color color, float factor) {
    return Color{channel(color.r * factor), channel(color.g * factor), channel(color.b * factor), color.a};
}

Color gui_scale_opaque(Color color, float factor) {
    Color scaled = gui_scale_rgb(color, factor);
    scaled.a = 255;
    return scaled;
}

// With a share of 0.5, 100 rises to 177.5 and is cut to 177.
Color gui_lighten(Color color, float share) {
    const auto raise = [share](unsigned char c) { return channel(c + (255.0f - c) * share); };
    return Color{raise(color.r), raise(color.g), raise(color.b), color.a};
}

}  // namespace quillfen
