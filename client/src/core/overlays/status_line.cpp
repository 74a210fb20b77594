/*
 * Builds the status text and draws it beside a dot coloured by the connection state. The text is
 * made apart from the drawing, so a caller can keep one string and refill it.
 */
#include "core/overlays/status_line.hpp"

#include <iterator>  // back_inserter

#include <fmt/format.h>  // the text

#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace quillfen {

std::string status_line_text(std::int64_t ping, std::string_view build_label, int fps, bool is_admin) {
    std::string text;
    write_status_line_text(text, ping, build_label, fps, is_admin);
    return text;
}

void write_status_line_text(std::string& out, std::int64_t ping, std::string_view build_label, int fps,
                            bool is_admin) {
    // Replaces the old text instead of adding to it; the string's storage can be reused.
    out.clear();
    fmt::format_to(std::back_inserter(out), "{}ms, {}, {}fps, {}", ping, build_label, fps,
                   is_admin ? "true" : "false");
}

void render_status_line(RlBackend& backend, bool connected, std::string_view text) {
    const float h = backend.screen_size.y;
    // The dot's centre is 10 from the left and bottom edges; the text starts at 20, clear of its
    // radius of 5.
    DrawCircle(10, static_cast<int>(h - 10.0f), 5.0f,
               backend.shaded(connected ? palette::kPositive : palette::kCaution));
    backend.render_text(kStatusLineFont, text, palette::kWhite, 20.0f, h - 20.0f);
}

}  // namespace quillfen
