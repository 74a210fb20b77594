// login_layout: where the login window and its parts lie: the window's rectangle for a
// screen, and inside a window's drawn rectangle the three inputs, the login button's row
// and the centre of the server's error text. Plain computation, shared by the scene and
// by whatever drives it (tests included).
#pragma once

#include <array>  // the inputs

#include "toolkit/point.hpp"
#include "toolkit/rect.hpp"

namespace quillfen::login {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr const char* kAuthWindow = "auth_window";
inline constexpr const char* kAuthWindowTitle = "Auth";
inline constexpr float kAuthWindowWidth = 400.0f;
inline constexpr float kAuthWindowHeight = 280.0f;
// The login button's row height.
inline constexpr float kAuthButtonRow = 48.0f;

// One text input of the window.
struct LoginInput {
    const char* id;
    const char* placeholder;
    bool masked;
    Rect rect;
};

struct LoginLayout {
    // Player id, key (shown masked) and name, top to bottom.
    std::array<LoginInput, 3> inputs;
    // Top of the button's row, and the window's horizontal centre (the button is centred on it).
    float button_y = 0.0f;
    float centre_x = 0.0f;
    // Where the error text is centred.
    Point error_at;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The window's rectangle as created, centred a little above the screen's middle.
Rect login_window_rect(Point screen);

// The parts of the window whose drawn rectangle is window.
LoginLayout login_layout(Rect window);

}  // namespace quillfen::login
