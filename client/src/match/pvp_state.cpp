#include "match/pvp_state.hpp"

#include <chrono>  // the UTC clock

namespace quillfen {

void CurrentMove::update(const GameNextTurnMessage& message) {
    pid = message.pid;
    move_end = message.move_end;
    started_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
}

}  // namespace quillfen
