#include "toolkit/input_latch.hpp"

#include <array>  // a queue's slots
#include <map>    // the latches by button or key

#include <GLFW/glfw3.h>  // the window's callbacks

namespace quillfen {
namespace {

// Changes a button or key may have waiting: a burst of clicks in one slow frame.
constexpr std::size_t kMaxWaiting = 8;

struct Change {
    int action = 0;
    int scancode = 0;
    int mods = 0;
};

struct Latch {
    bool changed_this_frame = false;
    std::array<Change, kMaxWaiting> waiting{};
    std::size_t first = 0;
    std::size_t count = 0;

    bool push(Change change) {
        if (count == kMaxWaiting) {
            return false;
        }
        waiting[(first + count) % kMaxWaiting] = change;
        ++count;
        return true;
    }
    Change pop() {
        const Change change = waiting[first];
        first = (first + 1) % kMaxWaiting;
        --count;
        return change;
    }
};

struct Latches {
    GLFWwindow* window = nullptr;
    GLFWmousebuttonfun raylib_button = nullptr;
    GLFWkeyfun raylib_key = nullptr;
    std::map<int, Latch> buttons;
    std::map<int, Latch> keys;
};

Latches& latches() {
    static Latches state;
    return state;
}

// True when the change goes to raylib now; false when it waits (or was dropped).
bool pass_now(Latch& latch, Change change) {
    if (!latch.changed_this_frame && latch.count == 0) {
        latch.changed_this_frame = true;
        return true;
    }
    latch.push(change);
    return false;
}

void on_button(GLFWwindow* window, int button, int action, int mods) {
    Latches& state = latches();
    if (pass_now(state.buttons[button], Change{action, 0, mods}) && state.raylib_button != nullptr) {
        state.raylib_button(window, button, action, mods);
    }
}

void on_key(GLFWwindow* window, int key, int scancode, int action, int mods) {
    Latches& state = latches();
    // A held key's repeats change nothing a frame could miss.
    if (action == GLFW_REPEAT && state.keys[key].count == 0) {
        if (state.raylib_key != nullptr) {
            state.raylib_key(window, key, scancode, action, mods);
        }
        return;
    }
    if (pass_now(state.keys[key], Change{action, scancode, mods}) && state.raylib_key != nullptr) {
        state.raylib_key(window, key, scancode, action, mods);
    }
}

template <typename Deliver>
void release_each(std::map<int, Latch>& latches_by_code, Deliver deliver) {
    for (auto& [code, latch] : latches_by_code) {
        // A change in the poll that just ended is this frame's: the next waits a frame more.
        if (!latch.changed_this_frame && latch.count > 0) {
            deliver(code, latch.pop());
        }
        latch.changed_this_frame = false;
    }
}

}  // namespace

void latch_window_input() {
    Latches& state = latches();
    GLFWwindow* window = glfwGetCurrentContext();
    // Once a window: a second latch would hand changes to itself instead of to raylib.
    if (window == nullptr || window == state.window) {
        return;
    }
    state.window = window;
    state.raylib_button = glfwSetMouseButtonCallback(state.window, on_button);
    state.raylib_key = glfwSetKeyCallback(state.window, on_key);
}

void release_latched_input() {
    Latches& state = latches();
    if (state.window == nullptr) {
        return;
    }
    release_each(state.buttons, [&](int button, Change change) {
        if (state.raylib_button != nullptr) {
            state.raylib_button(state.window, button, change.action, change.mods);
        }
    });
    release_each(state.keys, [&](int key, Change change) {
        if (state.raylib_key != nullptr) {
            state.raylib_key(state.window, key, change.scancode, change.action, change.mods);
        }
    });
}

}  // namespace quillfen
