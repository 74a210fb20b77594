// warning_window: the modal window "warning" that shows GlobalState::error (translated)
// over a dark backdrop; Escape closes it, and App then clears the error.
#pragma once

#include <optional>  // no error
#include <string>    // the error's key

#include <raylib.h>  // Color

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Opens (when needed) and draws the warning for the error's key, if there is one, over
// its backdrop unless the caller has already darkened the screen by as much; true when
// it was closed this frame.
bool render_warning_window(RlBackend& backend, const std::optional<std::string>& error,
                           bool draw_backdrop = true);

}  // namespace quillfen
