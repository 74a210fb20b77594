/*
 * Multiplies card numbers by a factor chosen by rarity, along two separate paths. scale() works in
 * doubles with whole factors, while score_scale_soft() takes its product from soft_product() in
 * 32-bit floats. Both round first and then saturate to 64 bits, and both hand a Normal number back
 * before any rounding.
 */
#include "model/rarity.hpp"

#include <cmath>  // rounding

#include "model/numbers.hpp"

namespace quillfen {

std::string_view display(Rarity rarity) {
    switch (rarity) {
        case Rarity::Normal:
            return "normal";
        case Rarity::Rare:
            return "rare";
        case Rarity::Epic:
            return "epic";
        case Rarity::Legendary:
            return "legendary";
    }
    return "normal";
}

std::int64_t scale(Rarity rarity, std::int64_t n) {
    const double x = static_cast<double>(n);
    double product = x;
    switch (rarity) {
        case Rarity::Normal:
            // Returning n itself keeps it exact; a double cannot hold every integer beyond 2^53.
            return n;
        case Rarity::Rare:
            product = x + x;
            break;
        case Rarity::Epic:
            product = x * 3.0;
            break;
        case Rarity::Legendary:
            product = x * 4.0;
            break;
    }
    return saturating_i64(std::round(product));
}

// Rare turns 3 into 4.5 and then 5, and -3 into -5.
std::int64_t score_scale_soft(Rarity rarity, std::int64_t n) {
    if (rarity == Rarity::Normal)
        return n;
    // Beyond 2^24 in magnitude this works on the nearest representable 32-bit value.
    return saturating_i64(std::round(soft_product(rarity, static_cast<float>(n))));
}

float soft_product(Rarity rarity, float x) {
    switch (rarity) {
        case Rarity::Normal:
            return x * 1.0f;
        case Rarity::Rare:
            return x * 1.5f;
        case Rarity::Epic:
            return x + x;
        case Rarity::Legendary:
            return x * 3.0f;
    }
    return x;
}

}  // namespace quillfen
