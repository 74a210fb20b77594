#include "toolkit/shaders.hpp"

#include <raylib.h>  // shaders (before rlgl.h, which needs its types)
#include <rlgl.h>    // the default shader id

#include "lib/expect.hpp"
#include "lib/log.hpp"                    // trace records
#include "toolkit/builtin_resources.hpp"  // the shader texts
#include "toolkit/rl_backend.hpp"         // the shaders map

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::renderer";

}  // namespace

void load_shaders(RlBackend& backend) {
    for (const ShaderSource& source : builtin_shaders()) {
        ShaderEntry entry;
        entry.shader = LoadShaderFromMemory(source.vertex, source.fragment);
        // raylib hands back its default shader when a program does not build.
        QUILLFEN_EXPECT(entry.shader.id != 0 && entry.shader.id != rlGetShaderIdDefault(), "shader {} error",
                        source.name);
        log::trace(kTarget, "<< {}", source.name);
        const auto resolve = [&](std::string_view name) {
            const std::string key(name);
            const int location = GetShaderLocation(entry.shader, key.c_str());
            log::trace(kTarget, "uniform {} -> {}", name, location);
            entry.locations.insert_or_assign(key, location);
        };
        for (const std::string_view uniform : source.uniforms) {
            resolve(uniform);
        }
        resolve("tex");
        backend.shaders.insert_or_assign(std::string(source.name), std::move(entry));
    }
}

}  // namespace quillfen
