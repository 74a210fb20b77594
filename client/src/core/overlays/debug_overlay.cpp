/*
 * Formats the figures into lines first and draws them in a separate step, which knows nothing of
 * their meaning. The order of the list is the order on screen, from the top down.
 */
#include "core/overlays/debug_overlay.hpp"

#include <cmath>  // trunc

#include <fmt/format.h>  // the lines

#include "model/numbers.hpp"
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

// The cache size in megabytes, cut to hundredths.
float megabytes(std::uint64_t bytes) {
    const float mb = static_cast<float>(bytes) / 1048576.0f;
    // Cuts instead of rounding: 2096103 bytes are about 1.999 MB, which becomes 199.9, then 199,
    // then 1.99.
    return std::trunc(mb * 100.0f) / 100.0f;
}

std::string stages_text(const StageSet& stages) {
    std::string text = "{";
    stages.for_each([&](std::uint8_t stage) {
        // A size above 1 means that a stage already follows the brace, so the first one gets no
        // comma and an empty set gives "{}".
        if (text.size() > 1)
            text += ", ";
        text += std::to_string(stage);
    });
    return text + "}";
}

}  // namespace

std::vector<std::string> debug_overlay_lines(const DebugFigures& figures, const GlobalState& state) {
    return {
        "Screen = " + to_string(figures.screen),
        "TexCacheSize = " + display_number(megabytes(figures.tex_cache_size)),
        fmt::format("GuiLayer = {}", figures.gui_layer),
        "FPS = " + display_number(figures.fps),
        fmt::format("Ping = {}", figures.ping),
        "State = " + app_state_text(state.app_state),
        "Loaded = " + stages_text(state.loaded_stages),
    };
}

void render_debug_overlay(RlBackend& backend, const std::vector<std::string>& lines) {
    // The height is seven lines of kDebugLineHeight, 7 * 25 = 175; another line needs a taller
    // box.
    DrawRectangleRec(Rectangle{0.0f, 0.0f, 600.0f, 175.0f}, palette::kGoldVeil);
    float y = 0.0f;
    for (const std::string& line : lines) {
        backend.render_text(kDebugOverlayFont, line, palette::kWhite, 16.0f, y);
        y += kDebugLineHeight;
    }
}

}  // namespace quillfen
