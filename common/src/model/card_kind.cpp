#include "model/card_kind.hpp"

namespace quillfen {

std::string_view display(CardKind kind) {
    const auto names = wire_enum_names(kind);
    const auto i = static_cast<std::size_t>(kind);
    return i < names.size() ? names[i] : std::string_view{};
}

bool is_unscaled(const std::set<CardKind>& kinds) {
    return kinds.count(CardKind::Special) != 0 || kinds.count(CardKind::Hero) != 0;
}

}  // namespace quillfen
