// loader: the waiting indicator: four card icons (normal to legendary) swinging sideways at
// different speeds about a centre, an optional caption under them and an optional cancel
// button. Main thread only (it draws through the backend).
#pragma once

#include <cstddef>      // item indexes
#include <optional>     // the caption
#include <string>       // the caption
#include <string_view>  // icon texture keys
#include <vector>       // the icons

#include "toolkit/animation.hpp"   // the swing
#include "toolkit/gui_entity.hpp"  // the cancel button's result
#include "toolkit/point.hpp"       // positions

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One swinging icon.
struct LoaderItem {
    Point pos;  // the icon's centre
    float rotation = 0.0f;
    std::string_view icon;  // its texture key, "card_icon_normal" to "card_icon_legendary"
    Animation animation;
};

struct Loader {
    std::vector<LoaderItem> items;
    std::optional<std::string> caption;  // drawn as given (callers translate it)
    Point center;
    Point icon_size{64.0f, 64.0f};
    bool cancellable = false;

    // Four icons (normal to legendary) about (x, y), icon i starting at x - 32 + 5i.
    static Loader create(std::optional<std::string> caption, bool cancellable, float x, float y);
    // Gives item index a new two-leg swing; an index past the items does nothing.
    void reset_index(std::size_t index);
    // Advances every icon; an icon at the end of its swing starts the next one.
    void update(float dt);
    // Draws the icons, the caption and the cancel button; a Click when the button was
    // pressed this frame, None otherwise (always without a button).
    GuiResult render() const;
};

}  // namespace quillfen
