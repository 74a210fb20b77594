// numbers: the number conversions and forms of the game model's rules.
//
// Float-to-integer conversions saturate (NaN gives 0, values beyond the i64 range give
// its nearest end) so no input is undefined; the display form is how numbers are shown to
// players on card faces and in texts (not the log text form of wire/text_form).
#pragma once

#include <cstdint>  // i64
#include <string>   // display forms

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The value truncated toward zero into the i64 range: NaN gives 0, out-of-range values clamp.
std::int64_t saturating_i64(double value);

// The value truncated toward zero into the i64 range: NaN gives 0, out-of-range values clamp.
std::int64_t saturating_i64(float value);

// A 32-bit float as shown to players: shortest round-trip decimal, never an exponent, no
// ".0" on whole numbers ("2", "1.5", "0.1", "NaN", "inf", "-inf").
std::string display_number(float value);

}  // namespace quillfen
