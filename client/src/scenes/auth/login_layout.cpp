/*
 * Works out login geometry from plain numbers: the window's starting rectangle from the screen
 * size, then every part from the rectangle the window is drawn at, so the parts follow it.
 */
#include "scenes/auth/login_layout.hpp"

namespace quillfen::login {

namespace {

constexpr float kInset = 32.0f;
constexpr float kInputHeight = 32.0f;

}  // namespace

Rect login_window_rect(Point screen) {
    // On a 1280 by 720 screen this gives x = 640 - 200 = 440 and y = 360 - 140 = 220.
    return Rect{screen.x / 2.0f - kAuthWindowWidth / 2.0f, screen.y / 2.0f - kAuthWindowHeight / 2.0f,
                kAuthWindowWidth, kAuthWindowHeight};
}

LoginLayout login_layout(Rect window) {
    const float x = window.x + kInset;
    const float w = window.width - 2.0f * kInset;
    // The rows stand 48 apart and are 32 high, which leaves gaps of 16.
    const auto input = [&](const char* id, const char* placeholder, bool masked, float dy) {
        return LoginInput{id, placeholder, masked, Rect{x, window.y + dy, w, kInputHeight}};
    };
    return LoginLayout{
        {input("pid_input", "Pid", false, 32.0f), input("key_input", "Key", true, 80.0f),
         input("name_input", "Name", false, 128.0f)},
        window.y + 178.0f,
        window.x + window.width / 2.0f,
        Point{window.x + window.width / 2.0f, window.y + 258.0f},
    };
}

}  // namespace quillfen::login
