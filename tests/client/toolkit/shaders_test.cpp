/*
 * Checks the backend's shader table and what the shaders paint. The table is first compared with
 * the uniforms expected of each shader, then solid textures are drawn through use_shader_uniforms
 * and one pixel is read back. A shader stays active until EndShaderMode, so each draw pairs the
 * two calls. An unknown shader name is ignored, while an unknown uniform ends the process.
 */
#include "toolkit/shaders.hpp"

#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

using test::WindowTest;

TEST_F(WindowTest, NineShadersEachWithTheirDeclaredUniformsAndTex) {
    struct Case {
        const char* name;
        std::set<std::string> uniforms;
    };
    const Case cases[] = {
        {"sdf", {"tex"}},
        {"outline", {"u_tex_size", "u_outline_size", "u_outline_color", "tex"}},
        {"select", {"tex"}},
        {"fade", {"tex"}},
        {"highlight", {"u_color", "u_intensity", "tex"}},
        {"new", {"u_time", "tex"}},
        {"pixelart", {"u_grain", "tex"}},
        {"blur", {"resolution", "direction", "tex"}},
        {"grayscale", {"tex"}},
    };
    ASSERT_EQ(backend().shaders.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto found = backend().shaders.find(c.name);
        ASSERT_NE(found, backend().shaders.end()) << c.name;
        std::set<std::string> names;
        for (const auto& [name, location] : found->second.locations) {
            names.insert(name);
            // raylib gives location -1 for a uniform it can't find in the linked program, which
            // includes one that the GLSL compiler dropped as unused.
            EXPECT_GE(location, 0) << c.name << " " << name;
        }
        // Comparing whole sets catches an extra uniform as well as a missing one.
        EXPECT_EQ(names, c.uniforms) << c.name;
    }
}

// One draw: a solid image of the input colour, multiplied by the tint, and the colour wanted at
// its middle.
struct ShaderCase {
    const char* shader;
    UniformMap uniforms;
    Color input;
    Color tint;
    Color want;
};

// One opaque texel drawn through each shader; the result is read back.
TEST_F(WindowTest, ShadersComputeTheirColours) {
    // Some of the numbers: fade keeps 0.55 of each channel, so 200 gives 110; highlight at
    // intensity 0.5 lands halfway between the input and u_color. White tinted green goes grey as
    // 0.587 * 255 = 150, which shows that the tint counts before the grey is worked out.
    const ShaderCase cases[] = {
        {"select", {}, {100, 100, 100, 255}, WHITE, {115, 115, 115, 255}},
        {"fade", {}, {200, 100, 50, 255}, WHITE, {110, 55, 28, 255}},
        {"highlight",
         {{"u_color", Color{0, 0, 255, 255}}, {"u_intensity", 0.5f}},
         {200, 0, 0, 255},
         WHITE,
         {100, 0, 128, 255}},
        {"new", {{"u_time", 500.0f}}, {10, 20, 30, 255}, WHITE, {128, 20, 30, 255}},
        {"grayscale", {}, {255, 0, 0, 255}, WHITE, {76, 76, 76, 255}},
        {"grayscale", {}, {255, 255, 255, 255}, {0, 255, 0, 255}, {150, 150, 150, 255}},
        {"pixelart", {{"u_grain", 4.0f}}, {40, 80, 120, 255}, WHITE, {40, 80, 120, 255}},
        {"blur",
         {{"resolution", Vector2{64, 64}}, {"direction", Vector2{1, 0}}},
         {200, 200, 200, 255},
         WHITE,
         {199, 199, 199, 255}},
        {"outline",
         {{"u_tex_size", Vector2{64, 64}},
          {"u_outline_size", 1.0f},
          {"u_outline_color", Color{255, 0, 0, 255}}},
         {30, 60, 90, 255},
         WHITE,
         {30, 60, 90, 255}},
    };
    for (const auto& c : cases) {
        // The size matches the 64 passed as u_tex_size and resolution. At (32, 32) the neighbours
        // have the same colour, so blur and outline see no edge there.
        Image image = GenImageColor(64, 64, c.input);
        const Texture2D texture = LoadTextureFromImage(image);
        UnloadImage(image);
        const auto pixels = draw([&] {
            backend().use_shader_uniforms(c.shader, c.uniforms);
            DrawTexture(texture, 0, 0, c.tint);
            EndShaderMode();
        });
        UnloadTexture(texture);
        const Color got = pixels.at(32, 32);
        // Allows for rounding, which can differ a little between graphics drivers.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
        EXPECT_TRUE(near(got.r, c.want.r) && near(got.g, c.want.g) && near(got.b, c.want.b) &&
                    near(got.a, c.want.a))
            << c.shader << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
            << int(got.a);
    }
}

TEST_F(WindowTest, UnknownShaderBeginsNothing) {
    const auto pixels = draw([&] {
        backend().use_shader("nope");
        backend().use_shader_uniforms("nope", {{"u_time", 1.0f}});
        DrawRectangle(0, 0, 10, 10, Color{200, 100, 50, 255});
        // Nothing was begun, but the call only puts the default shader back, so the rectangle
        // keeps its plain colour.
        EndShaderMode();
    });
    const Color got = pixels.at(5, 5);
    EXPECT_EQ(got.r, 200);
    EXPECT_EQ(got.g, 100);
    EXPECT_EQ(got.b, 50);
}

TEST_F(WindowTest, UndeclaredUniformWritesOneRecordAndExits1) {
    // The statement runs in a child process, so its log has to go to a named file that the parent
    // can read after the exit. fade declares only tex, which makes u_intensity the wrong uniform.
    EXPECT_EXIT(
        {
            test::capture_log("wrong_uniform");
            backend().use_shader_uniforms("fade", {{"u_intensity", 1.0f}});
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_NE(test::read_file(test::log_file("wrong_uniform"))
                  .find("ERROR client::renderer] Wrong uniform loc u_intensity"),
              std::string::npos);
}

}  // namespace
}  // namespace quillfen
