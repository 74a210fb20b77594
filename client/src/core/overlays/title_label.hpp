// title_label: TitleLabel, the big text a Notice becomes: it starts centred on the screen,
// drifts towards one of the top corners and is dropped on arrival or when it expires.
// App::labels keeps them under a fresh random id each.
#pragma once

#include <chrono>       // the lifetime
#include <string>       // the text
#include <string_view>  // the typeface key

#include <raylib.h>  // Color

#include "core/app/notice.hpp"     // what a label is made from
#include "toolkit/point.hpp"       // positions
#include "toolkit/rl_backend.hpp"  // UtcTime

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct TitleLabel {
    std::string text;
    Point pos;     // top-left of the text
    Point target;  // the corner it drifts to
    UtcTime expires_at{};
    int font_size = 74;  // drawn in "play-<font_size>"
    Color color{};
    float speed = 200.0f;  // pixels per second
};

// The typeface a notice is measured in, and the labels' lifetime, margin and reach.
inline constexpr std::string_view kTitleLabelFont = "play-74";
inline constexpr int kTitleLabelFontSize = 74;
inline constexpr std::chrono::seconds kTitleLabelLifetime{3};
inline constexpr float kTitleLabelSpeed = 200.0f;
inline constexpr float kTitleLabelMargin = 20.0f;
inline constexpr float kTitleLabelReach = 2.0f;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The label of a notice whose text measures text_size in kTitleLabelFont: centred on the
// screen, bound for the top-right corner when right is set, else the top-left one.
TitleLabel make_title_label(const Notice& notice, Point text_size, Point screen, bool right, UtcTime now);

// Moves the label dt seconds towards its target; true when it is done (expired at now, or
// within kTitleLabelReach of its target) and must be removed.
bool advance_title_label(TitleLabel& label, UtcTime now, float dt);

}  // namespace quillfen
