/*
 * Supplies the options screen's rows and admin actions as plain data, and works out where a row's
 * control lies and when the volume sound may play again.
 */
#include "scenes/options/options_rows.hpp"

namespace quillfen::options {

std::vector<OptionRow> option_rows(bool is_admin) {
    std::vector<OptionRow> rows{
        {"master_volume", true, OptionControl::VolumeSlider, 128.0f, 60.0f},
        {"fps_limit", true, OptionControl::FpsLimitBox, 192.0f, 60.0f},
        {"debug_window", true, OptionControl::DebugWindowBox, 256.0f, 60.0f},
    };
    if (is_admin)
        rows.push_back({"Admin actions", false, OptionControl::AdminButtons, 384.0f, 48.0f});
    return rows;
}

std::vector<AdminAction> admin_actions() {
    // The amount stands in both the label and the packet, so the two must be changed together.
    return {
        {"Generate 100 cards", packet::AdminGenCards{100}},
        {"Generate 10000 gold", packet::AdminGenGold{10000}},
    };
}

Point option_control_point(const OptionRow& row, float slider_value) {
    const float mid = row.y + row.height / 2.0f;
    // The slider's point moves with its value: 0.5 gives the middle of its width, at height 158
    // for the volume row (128 + 60 / 2).
    if (row.control == OptionControl::VolumeSlider)
        return Point{kOptionsControlX + slider_value * kOptionsSliderWidth, mid};
    return Point{kOptionsControlX + kOptionsBox / 2.0f, mid};
}

bool volume_sound_due(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now) {
    // The cast drops fractions, so 2.9 seconds elapsed count as 2.
    return std::chrono::duration_cast<std::chrono::seconds>(now - last) >= kVolumeSoundPause;
}

}  // namespace quillfen::options
