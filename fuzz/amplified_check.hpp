// amplified_check: run once when a fuzz target starts (LLVMFuzzerInitialize): the inputs of
// its kind whose lists are small on the wire and large in memory, with a lying count and
// with a true one, must fail to decode, leave the process within a few hundred MiB, and
// let the next input decode. Any breach aborts, so the fuzz run fails.
#pragma once

#include <cstdio>   // the breach
#include <cstdlib>  // abort

#include "support/amplified_lists.hpp"
#include "support/resident_memory.hpp"

namespace quillfen::fuzz {

// Bytes of each input: as much as a real frame may hold is not needed to pass the budget.
inline constexpr std::size_t kAmplifiedInputBytes = std::size_t{16} << 20;

// Checks the inputs decoded as `as`; `next` must then decode.
inline void check_amplified(test::AmplifiedAs as, const test::AmplifiedInput& next) {
    test::for_each_amplified(kAmplifiedInputBytes, [&](const test::AmplifiedInput& input) {
        if (input.as != as)
            return;
        const bool failed = test::decode_amplified(input).has_value();
        const std::uint64_t peak = test::peak_resident_bytes();
        if (!failed || peak >= test::kAmplifiedPeakLimit || test::decode_amplified(next).has_value()) {
            std::fprintf(stderr, "amplified input \"%s\": decoded %d, peak resident %llu MiB\n",
                         input.name.c_str(), failed ? 0 : 1, static_cast<unsigned long long>(peak >> 20));
            std::abort();
        }
    });
}

}  // namespace quillfen::fuzz
