// options_rows: the rows of the options screen as data, and where they lie: the volume
// slider, the frame-rate cap and debug overlay check boxes, and the administrators' row
// with its two requests. Plain values shared by the scene and by whatever drives it
// (tests included); the positions are those of a row that fits on the screen.
#pragma once

#include <chrono>   // the feedback sound's pause
#include <cstdint>  // amounts
#include <string>   // labels and ids
#include <vector>   // the rows

#include "messages/packet.hpp"
#include "toolkit/point.hpp"

namespace quillfen::options {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Every row starts at this x; its label fills a right-aligned cell, then a gap, then the control.
inline constexpr float kOptionsLeft = 64.0f;
inline constexpr float kOptionsLabelWidth = 400.0f;
inline constexpr float kOptionsLabelGap = 24.0f;
inline constexpr float kOptionsControlX = kOptionsLeft + kOptionsLabelWidth + kOptionsLabelGap;
// The gap between the two administrator buttons.
inline constexpr float kOptionsButtonGap = 12.0f;
// The volume slider's track and knob; the check boxes' box and mark.
inline constexpr float kOptionsSliderWidth = 400.0f;
inline constexpr float kOptionsSliderHeight = 40.0f;
inline constexpr float kOptionsSliderKnob = 20.0f;
inline constexpr float kOptionsSliderBar = 10.0f;
inline constexpr float kOptionsBox = 40.0f;
inline constexpr float kOptionsMark = 20.0f;

// The widgets' ids, kept by the toolkit.
inline constexpr const char* kVolumeSlider = "options_volume";
inline constexpr const char* kFpsLimitBox = "options_fps_limit";
inline constexpr const char* kDebugWindowBox = "options_debug_window";

// The volume's feedback sound, and how long (in whole seconds) it rests between plays.
inline constexpr const char* kVolumeSound = "gui_success";
inline constexpr std::chrono::seconds kVolumeSoundPause{4};
// The frame-rate cap of a ticked "options_fps_limit"; 0 is none.
inline constexpr int kCappedFps = 120;

// What a row holds after its label.
enum class OptionControl { VolumeSlider, FpsLimitBox, DebugWindowBox, AdminButtons };

struct OptionRow {
    // The label: a translation key, or a text shown as it is.
    std::string label;
    bool translate = true;
    OptionControl control;
    float y = 0.0f;
    float height = 0.0f;
};

// One administrator button: its label and the request it sends.
struct AdminAction {
    std::string label;
    Packet request;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The rows shown, top to bottom: the administrators' row only when is_admin.
std::vector<OptionRow> option_rows(bool is_admin);

// The two administrator buttons, left to right: 100 cards, 10000 gold.
std::vector<AdminAction> admin_actions();

// The point of a row's slider or check box that a click or drag aims at: the box's centre,
// or the knob's centre at the slider value.
Point option_control_point(const OptionRow& row, float slider_value = 0.0f);

// True when the feedback sound may play again: at least the pause in whole seconds since the last.
bool volume_sound_due(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now);

}  // namespace quillfen::options
