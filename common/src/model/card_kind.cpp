/*
 * Looks up a kind's name by its index, with empty text past the table, and tests for unscaled
 * kinds.
 */
#include "model/card_kind.hpp"

namespace quillfen {

std::string_view display(CardKind kind) {
    const auto names = wire_enum_names(kind);
    const auto i = static_cast<std::size_t>(kind);
    return i < names.size() ? names[i] : std::string_view{};
}

bool is_unscaled(const CardKinds& kinds) {
    return kinds.contains(CardKind::Special) || kinds.contains(CardKind::Hero);
}

}  // namespace quillfen
