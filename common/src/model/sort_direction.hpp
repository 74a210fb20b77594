// sort_direction: the direction of a sort.
//
// The index is the wire index; text form: the variant name.
#pragma once

#include <cstdint>  // underlying type

#include "wire/fields.hpp"

namespace quillfen {

enum class SortDirection : std::uint32_t { Desc = 0, Asc = 1 };
QUILLFEN_ENUM(SortDirection, Desc, Asc)

}  // namespace quillfen
