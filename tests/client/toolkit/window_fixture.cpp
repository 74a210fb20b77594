/*
 * Gives window tests a shared raylib window and an off-screen target whose pixels they can count
 * and measure. Suite setup runs its body once per process: it starts logging, opens the hidden
 * window, installs the backend, then loads textures, fonts and shaders with it. Each test then
 * gets its own log file, whose path is kept in a static string for log_text to read. A drawing
 * goes through one shared render texture and comes back as a Pixels copy on the CPU.
 */
#include "toolkit/window_fixture.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/log.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/main_thread.hpp"
#include "toolkit/shaders.hpp"

namespace quillfen::test {

namespace {

// Created on the first call, which must come after InitWindow because loading a render texture
// needs the graphics context.
RenderTexture2D& target() {
    static RenderTexture2D texture = LoadRenderTexture(kWidth, kHeight);
    return texture;
}

std::string& log_path() {
    static std::string path;
    return path;
}

}  // namespace

int Pixels::ink() const {
    return ink_in(0, 0, width, height);
}

// The ranges are clamped to the image, so a rectangle partly or wholly outside it is allowed; an
// empty or reversed range counts 0.
int Pixels::ink_in(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            const Color c = at(x, y);
            count += (c.r | c.g | c.b | c.a) != 0 ? 1 : 0;
        }
    }
    return count;
}

std::array<int, 4> Pixels::ink_box() const {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = at(x, y);
            if ((c.r | c.g | c.b | c.a) == 0) {
                continue;
            }
            // A negative left edge means no ink has been found yet. The first pixel seeds the box,
            // as -1 would otherwise win every minimum; ink at (3, 4) alone gives {3, 4, 4, 5}.
            if (box[0] < 0) {
                box = {x, y, x + 1, y + 1};
            }
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                   std::max(box[3], y + 1)};
        }
    }
    return box;
}

Pixels read_pixels(Texture2D texture, bool flip) {
    Image image = LoadImageFromTexture(texture);
    if (flip) {
        ImageFlipVertical(&image);
    }
    // The cast to Color below needs four 8-bit channels per pixel, whatever format the texture
    // had.
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    Pixels pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    const auto* colors = static_cast<const Color*>(image.data);
    pixels.data.assign(colors, colors + static_cast<std::size_t>(image.width) * image.height);
    UnloadImage(image);
    return pixels;
}

std::string read_file(const std::string& path) {
    std::ifstream in{path};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string log_file(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("quillfen_" + name + ".log")).string();
}

std::string capture_log(const std::string& name) {
    const auto path = log_file(name);
    EXPECT_TRUE(log::install(log::Level::Trace, path));
    return path;
}

void WindowTest::SetUpTestSuite() {
    static bool opened = false;
    if (opened) {
        return;
    }
    // Set before the steps that can fail, so a failed setup is not tried again by the next suite.
    opened = true;
    capture_log("window_setup");
    set_render_thread();
    SetTraceLogLevel(LOG_ERROR);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(kWidth, kHeight, "quillfen tests");
    ASSERT_TRUE(IsWindowReady());
    RlBackend& backend = rl_install(Point{kWidth, kHeight});
    backend.load_minimum_tex();
    load_fonts(backend);
    load_shaders(backend);
    target();
}

void WindowTest::SetUp() {
    log_path() = capture_log(::testing::UnitTest::GetInstance()->current_test_info()->name());
    rl().screen_size = Point{kWidth, kHeight};
}

void WindowTest::TearDown() {
    while (!rl().scissor_stack.empty()) {
        rl().end_scissor_mode();
    }
}

Pixels WindowTest::draw(const std::function<void()>& draw) {
    BeginTextureMode(target());
    ClearBackground(Color{0, 0, 0, 0});
    draw();
    // The target must be unbound before its texture is read back.
    EndTextureMode();
    return read_pixels(target().texture, true);
}

std::string WindowTest::log_text() {
    return read_file(log_path());
}

}  // namespace quillfen::test
