/*
 * Turns a player's public profile into one row of GUI entities and hands that row to the backend
 * to draw. The win rate is computed, put into text and placed in the row after the name, medal and
 * rating. The same entity order serves both directions: the flag changes only the name's colour,
 * the end of the rate text that carries the bar, and the way the backend lays the row out.
 */
#include "match/profile_line.hpp"

#include <cmath>    // round
#include <utility>  // move

#include "model/numbers.hpp"       // shortest float text
#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // text entities and rows

namespace quillfen {

namespace {

constexpr float kWideGap = 48.0f;

GuiEntity spacer(float width) {
    return GuiEntity{GuiEntity::Spacer{width}};
}

GuiEntity texture(const char* name, float side) {
    return GuiEntity{GuiEntity::Texture{name, Point{side, side}, {}}};
}

}  // namespace

float win_rate(const PlayerPublicProfile& profile) {
    // Tested before the games count, so an empty profile gets 100 and not 0.
    if (profile.loses == 0)
        return 100.0f;
    // Counts that disagree (losses but no games) never divide by zero.
    if (profile.games == 0)
        return 0.0f;
    // 4 wins in 7 games give 57.14 and so 57; 1 in 8 gives 12.5, which std::round takes up to 13.
    const float rate = static_cast<float>(profile.wins) / static_cast<float>(profile.games) * 100.0f;
    return std::round(rate);
}

std::string win_rate_text(float rate, bool rightwards) {
    const std::string number = display_number(rate);
    // The text itself is not mirrored with the row, so the bar changes ends to stay on the side
    // nearer the rating.
    return rightwards ? "| " + number + "%" : number + "% |";
}

std::vector<GuiEntity> profile_line(std::uint32_t layer, const PlayerPublicProfile& profile,
                                    std::optional<std::int64_t> gold, bool rightwards) {
    std::vector<GuiEntity> row{
        spacer(kWideGap),
        RlBackend::gui_text_bold(layer, 50, profile.name,
                                 rightwards ? palette::kDebuffFigure : palette::kAttackFigure, 0.0f),
        spacer(kWideGap),
        texture("medal", 64.0f),
        RlBackend::gui_text(layer, 30, std::to_string(profile.rating), palette::kInk, 0.0f),
        spacer(kWideGap),
        RlBackend::gui_text_bold(layer, 30, win_rate_text(win_rate(profile), rightwards), palette::kInk,
                                 0.0f),
    };
    if (gold) {
        row.push_back(spacer(kWideGap));
        row.push_back(texture("coin", 32.0f));
        row.push_back(spacer(12.0f));
        row.push_back(RlBackend::gui_text(layer, 30, std::to_string(*gold), palette::kGold, 0.0f));
        row.push_back(spacer(kWideGap));
    }
    return row;
}

void render_profile(RlBackend& backend, const PlayerPublicProfile& profile, std::optional<std::int64_t> gold,
                    bool rightwards, float x, float y, float height) {
    backend.gui_render_entities(profile_line(backend.gui_layer, profile, gold, rightwards), !rightwards, x, y,
                                height / 6.0f);
}

}  // namespace quillfen
