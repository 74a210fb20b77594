// The latch in front of the window's button and key callbacks, fed as the platform layer
// feeds them: every change that arrives in one poll reaches a frame of its own.
#include "toolkit/input_latch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <raylib.h>

#include "input_injection.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

class InputLatch : public test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        latch_window_input();
        window_ = glfwGetCurrentContext();
        // GLFW hands back the installed callbacks when new ones are set: put them straight back.
        button_ = glfwSetMouseButtonCallback(window_, nullptr);
        glfwSetMouseButtonCallback(window_, button_);
        key_ = glfwSetKeyCallback(window_, nullptr);
        glfwSetKeyCallback(window_, key_);
        test::run_frame([] {});
    }

    // What each of the next frames sees of the left button: "pressed", "released" or "-".
    std::vector<std::string> button_frames(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            release_latched_input();
            seen.push_back(IsMouseButtonPressed(MOUSE_BUTTON_LEFT)    ? "pressed"
                           : IsMouseButtonReleased(MOUSE_BUTTON_LEFT) ? "released"
                                                                      : "-");
            test::run_frame([] {});
        }
        return seen;
    }

    GLFWwindow* window_ = nullptr;
    GLFWmousebuttonfun button_ = nullptr;
    GLFWkeyfun key_ = nullptr;
};

TEST_F(InputLatch, EveryChangeInOnePollReachesAFrameOfItsOwn) {
    ASSERT_NE(button_, nullptr);
    // A click, all of it between two frames: seen down, then up.
    button_(window_, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    button_(window_, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    EXPECT_EQ(button_frames(3), (std::vector<std::string>{"pressed", "released", "-"}));

    // A double click in one poll: both presses seen, in order, within a few frames.
    for (int i = 0; i < 2; ++i) {
        button_(window_, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        button_(window_, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    }
    EXPECT_EQ(button_frames(5),
              (std::vector<std::string>{"pressed", "released", "pressed", "released", "-"}));

    // One change a poll passes straight through, as before.
    button_(window_, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_EQ(button_frames(1), (std::vector<std::string>{"pressed"}));
    button_(window_, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    EXPECT_EQ(button_frames(1), (std::vector<std::string>{"released"}));
}

TEST_F(InputLatch, AKeyTappedBetweenTwoFramesIsSeenPressedThenReleased) {
    ASSERT_NE(key_, nullptr);
    const int scancode = glfwGetKeyScancode(GLFW_KEY_ENTER);
    key_(window_, GLFW_KEY_ENTER, scancode, GLFW_PRESS, 0);
    key_(window_, GLFW_KEY_ENTER, scancode, GLFW_RELEASE, 0);
    release_latched_input();
    EXPECT_TRUE(IsKeyPressed(KEY_ENTER));
    test::run_frame([] {});
    release_latched_input();
    EXPECT_TRUE(IsKeyReleased(KEY_ENTER));
    test::run_frame([] {});
}

}  // namespace
}  // namespace quillfen
