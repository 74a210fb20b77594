// panel_draw: the drawing the item and card panels share: the panel's outline, the
// shadowed caption of an empty panel, and one warning per unknown id the server sent.
#pragma once

#include <string>       // warning keys
#include <string_view>  // captions

#include <raylib.h>  // Color

#include "toolkit/point.hpp"  // caption centres
#include "toolkit/rect.hpp"   // panel bounds

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The rounded 4-pixel outline of a panel, in #393942.
void draw_panel_outline(Rect bounds);

// A "play-30" caption centred on centre in #c1d0e8, over a black copy one pixel down-right.
void draw_panel_caption(RlBackend& backend, std::string_view text, Point centre);

// True the first time the key is asked for: a panel redrawn every frame writes a warning
// about the same missing thing once, not once per frame (a bounded WarnOnce).
bool first_warning(const std::string& key);

}  // namespace quillfen
