// window_fixture: the one hidden raylib window of the test process, with the backend
// installed and every built-in resource loaded, and helpers that draw into an
// off-screen target and read the pixels back.
#pragma once

#include <array>       // ink boxes
#include <functional>  // drawing callbacks
#include <string>      // log contents
#include <vector>      // pixels

#include <gtest/gtest.h>
#include <raylib.h>

#include "toolkit/rl_backend.hpp"

namespace quillfen::test {

// Size of the window and of every off-screen target.
inline constexpr int kWidth = 800;
inline constexpr int kHeight = 600;

// Pixels read back from a target, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Color> data;

    Color at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
    // Number of pixels whose alpha or colour differs from the clear colour (0, 0, 0, 0).
    int ink() const;
    // Number of inked pixels inside [x0, x1) x [y0, y1).
    int ink_in(int x0, int y0, int x1, int y1) const;
    // The bounding box of inked pixels (x0, y0, x1, y1), all -1 when there are none.
    std::array<int, 4> ink_box() const;
};

// Fixture of every window test: opens the window once per process; each test starts
// with the screen size of the window, no clip and a log file that records everything.
class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Clears an off-screen target to transparent black, runs draw in it and reads it back.
    static Pixels draw(const std::function<void()>& draw);
    // The log written since the test began.
    static std::string log_text();
    RlBackend& backend() { return rl(); }
};

// The pixels of a texture, top row first; flip for a render texture (stored upside down).
Pixels read_pixels(Texture2D texture, bool flip);

// The path of the log file a test named name writes.
std::string log_file(const std::string& name);

// Installs the logger into log_file(name), emptied, at trace level; returns the path.
std::string capture_log(const std::string& name);

// Everything written to the file at path.
std::string read_file(const std::string& path);

}  // namespace quillfen::test
