// status_line: the line at the bottom-left of every frame: a dot, green while connected
// and red otherwise, then the ping, the build label, the frame rate and the admin flag.
#pragma once

#include <cstdint>      // the ping
#include <string>       // the text
#include <string_view>  // the build label

#include <raylib.h>  // Color

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kStatusLineFont = "play-20";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// "<ping>ms, <build label>, <fps>fps, <true|false>".
std::string status_line_text(std::int64_t ping, std::string_view build_label, int fps, bool is_admin);
// The same text written into out, whose storage is reused (the frame builds it every time).
void write_status_line_text(std::string& out, std::int64_t ping, std::string_view build_label, int fps,
                            bool is_admin);

// Draws the dot and the text at the bottom-left of the screen.
void render_status_line(RlBackend& backend, bool connected, std::string_view text);

}  // namespace quillfen
