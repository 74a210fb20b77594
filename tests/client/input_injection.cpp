#include "input_injection.hpp"

#include <raylib.h>

#include <GLFW/glfw3.h>  // the character callback

namespace quillfen::test {

namespace {

// raylib's automation event types (declared only inside its core module).
enum EventType : unsigned int {
    kKeyUp = 1,
    kKeyDown = 2,
    kMouseButtonUp = 5,
    kMouseButtonDown = 6,
    kMousePosition = 7,
    kMouseWheel = 8,
};

void play(EventType type, int p0, int p1 = 0) {
    AutomationEvent event{};
    event.type = type;
    event.params[0] = p0;
    event.params[1] = p1;
    PlayAutomationEvent(event);
}

}  // namespace

void move_mouse(float x, float y) {
    play(kMousePosition, static_cast<int>(x), static_cast<int>(y));
}

void mouse_down() {
    play(kMouseButtonDown, MOUSE_BUTTON_LEFT);
}

void mouse_up() {
    play(kMouseButtonUp, MOUSE_BUTTON_LEFT);
}

void wheel(int steps) {
    play(kMouseWheel, 0, steps);
}

void key_down(int key) {
    play(kKeyDown, key);
}

void key_up(int key) {
    play(kKeyUp, key);
}

void type_text(const std::u32string& text) {
    auto* window = static_cast<GLFWwindow*>(GetWindowHandle());
    // GLFW hands back the installed callback when a new one is set: put it straight back.
    const GLFWcharfun callback = glfwSetCharCallback(window, nullptr);
    glfwSetCharCallback(window, callback);
    for (const char32_t c : text) {
        callback(window, static_cast<unsigned int>(c));
    }
}

void run_frame(const std::function<void()>& draw) {
    BeginDrawing();
    draw();
    EndDrawing();
}

void reset_input() {
    mouse_up();
    for (const int key :
         {KEY_BACKSPACE, KEY_ENTER, KEY_KP_ENTER, KEY_ESCAPE, KEY_LEFT_CONTROL, KEY_LEFT_SUPER, KEY_V}) {
        key_up(key);
    }
    run_frame([] {
        while (GetCharPressed() != 0) {
        }
    });
}

}  // namespace quillfen::test
