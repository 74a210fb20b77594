// random: the toolkit's draws from a thread-local pseudo-random generator.
//
// A float in [low, high) comes from one 32-bit value: its top 23 bits make the
// mantissa of a float in [1, 2), from which 1 is subtracted.
#pragma once

#include <cstddef>  // indices
#include <cstdint>  // 32-bit random values

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// One 32-bit value from this thread's generator (seeded from the system on first use).
std::uint32_t random_u32();

// low + (high - low) * u for the u in [0, 1) made from bits; never high itself when high > low.
float uniform_from_bits(float low, float high, std::uint32_t bits);

// A float drawn uniformly from [low, high) (low itself when the range is empty).
float random_f32(float low, float high);

// An index drawn uniformly from 0 to 3: the top two bits of one random value.
unsigned random_index4();

// An index drawn from [0, n), n > 0, as the remainder of one 64-bit value.
std::size_t random_below(std::size_t n);

}  // namespace quillfen
