#include "match/pvp_state.hpp"

#include "lib/utc_clock.hpp"  // the turn's start

namespace quillfen {

void CurrentMove::update(const GameNextTurnMessage& message) {
    pid = message.pid;
    move_end = message.move_end;
    started_ms = utc_millis();
}

}  // namespace quillfen
