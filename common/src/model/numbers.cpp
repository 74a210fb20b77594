#include "model/numbers.hpp"

#include <cmath>   // NaN and infinities
#include <limits>  // i64 range

#include "wire/text_form.hpp"

namespace quillfen {

namespace {

template <typename F>
std::int64_t saturate(F value) {
    // 2^63 is exactly representable in both float widths; the i64 range is [-2^63, 2^63).
    constexpr F kLimit = static_cast<F>(9223372036854775808.0);
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::int64_t saturating_i64(double value) {
    return saturate(value);
}

std::int64_t saturating_i64(float value) {
    return saturate(value);
}

std::string display_number(float value) {
    std::string out;
    wire::append_plain_float(out, value);
    return out;
}

}  // namespace quillfen
