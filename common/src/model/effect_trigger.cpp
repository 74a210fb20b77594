/*
 * Maps each trigger to its fixed card-face text, returned as a view of a string literal.
 */
#include "model/effect_trigger.hpp"

namespace quillfen {

std::string_view get_text(EffectTrigger trigger) {
    switch (trigger) {
        case EffectTrigger::OnPlay:
            return "On play";
        case EffectTrigger::OnEnemyPlay:
            return "On enemy play";
        case EffectTrigger::EachTurn:
            return "Each turn";
        case EffectTrigger::OnTouch:
            return "On touch";
        case EffectTrigger::OnRoundStart:
            return "On round start";
        case EffectTrigger::EachTurnCalculate:
            return "Each turn calculate";
    }
    // Reached only by a value outside the six enumerators, such as an unchecked cast.
    return "";
}

}  // namespace quillfen
