/*
 * Takes the translation base from the static wire_name of whichever alternative the variant
 * currently holds.
 */
#include "model/round_ability.hpp"

namespace quillfen {

std::string_view RoundAbility::get_trans_base_key() const {
    return std::visit([](const auto& a) { return std::decay_t<decltype(a)>::wire_name; },
                      static_cast<const wire_variant&>(*this));
}

}  // namespace quillfen
