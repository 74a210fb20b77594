#include "toolkit/random.hpp"

#include <bit>     // the float built from mantissa bits
#include <cmath>   // nextafter
#include <random>  // the generator and its seed

namespace quillfen {

std::uint32_t random_u32() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

float uniform_from_bits(float low, float high, std::uint32_t bits) {
    const float u = std::bit_cast<float>(0x3f800000u | (bits >> 9)) - 1.0f;
    const float value = low + (high - low) * u;
    // Rounding can land on high itself (10 + 1 * 0.99999994 is 11 in floats): keep the
    // interval half-open.
    if (high > low && value >= high) {
        return std::nextafter(high, low);
    }
    return value;
}

float random_f32(float low, float high) {
    return uniform_from_bits(low, high, random_u32());
}

unsigned random_index4() {
    return random_u32() >> 30;
}

std::size_t random_below(std::size_t n) {
    const std::uint64_t wide = (static_cast<std::uint64_t>(random_u32()) << 32) | random_u32();
    return static_cast<std::size_t>(wide % n);
}

}  // namespace quillfen
