// saturate: conversions of outside values (sizes, positions, colour channels, clip
// rectangles) to integers, and sums of outside numbers, that never overflow: out-of-range values stick to the
// nearest end of the target type, NaN becomes 0, fractions are cut towards zero.
#pragma once

#include <concepts>  // integral / floating_point constraints
#include <limits>    // the target type's range
#include <utility>   // cmp_less / cmp_greater

namespace quillfen {

// The float value truncated towards zero and clamped to T's range; NaN gives 0.
template <std::integral T, std::floating_point F>
constexpr T saturate_cast(F value) {
    if (value != value) {
        return T{0};
    }
    if (value <= static_cast<F>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    if (value >= static_cast<F>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

// The integer value clamped to T's range.
template <std::integral T, std::integral I>
constexpr T saturate_cast(I value) {
    if (std::cmp_less(value, std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    if (std::cmp_greater(value, std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

// a + b held inside T's range: an overflow sticks to the end it ran past.
template <std::signed_integral T>
constexpr T saturating_add(T a, T b) {
    T out{};
    if (__builtin_add_overflow(a, b, &out)) {
        return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return out;
}

// a - b held inside T's range.
template <std::signed_integral T>
constexpr T saturating_sub(T a, T b) {
    T out{};
    if (__builtin_sub_overflow(a, b, &out)) {
        return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return out;
}

}  // namespace quillfen
