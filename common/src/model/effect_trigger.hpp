// effect_trigger: the moment at which a card's effect fires.
//
// The index is the wire index; text form the variant name.
#pragma once

#include <cstdint>      // underlying type
#include <string_view>  // texts

#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

enum class EffectTrigger : std::uint8_t {
    OnPlay = 0,
    OnEnemyPlay = 1,
    EachTurn = 2,
    OnTouch = 3,
    OnRoundStart = 4,
    EachTurnCalculate = 5,
};
QUILLFEN_ENUM(EffectTrigger, OnPlay, OnEnemyPlay, EachTurn, OnTouch, OnRoundStart, EachTurnCalculate)

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The trigger's line on a card face ("On play", "Each turn calculate").
std::string_view get_text(EffectTrigger trigger);

}  // namespace quillfen
