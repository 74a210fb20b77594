#include "toolkit/rl_backend.hpp"

#include <climits>   // the largest byte count raylib takes
#include <optional>  // the global instance
#include <variant>   // uniform values

#include "lib/expect.hpp"
#include "lib/fatal.hpp"                  // a missing backend
#include "lib/log.hpp"                    // trace records
#include "toolkit/builtin_resources.hpp"  // the built-in images
#include "toolkit/fonts.hpp"              // the typefaces being built
#include "toolkit/main_thread.hpp"        // the guard
#include "toolkit/palette.hpp"            // colours by role

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::renderer";
// Atlas bytes of built typefaces uploaded per frame: about a millisecond of upload on a
// software renderer, so the frames that upload stay smooth.
constexpr std::size_t kFontUploadBudget = 1u << 20;

// The mipmap chain of a texture uploaded without one, with point filtering across levels.
void generate_mipmaps(Texture2D& texture) {
    GenTextureMipmaps(&texture);
    SetTextureFilter(texture, TEXTURE_FILTER_POINT);
}

// Filled once by start-up, never replaced or destroyed.
std::optional<RlBackend> RL;

struct UniformSetter {
    Shader shader;
    int location;

    void operator()(bool value) const { set(value ? 1.0f : 0.0f); }
    void operator()(float value) const { set(value); }
    void operator()(Vector2 value) const { SetShaderValue(shader, location, &value, SHADER_UNIFORM_VEC2); }
    void operator()(Color value) const {
        const float channels[4] = {value.r / 255.0f, value.g / 255.0f, value.b / 255.0f, value.a / 255.0f};
        SetShaderValue(shader, location, channels, SHADER_UNIFORM_VEC4);
    }
    void set(float value) const { SetShaderValue(shader, location, &value, SHADER_UNIFORM_FLOAT); }
};

}  // namespace

RlBackend::RlBackend(Point size) : screen_size(size) {}

RlBackend& rl_install(Point screen_size) {
    check_render_thread();
    QUILLFEN_EXPECT(!RL.has_value(), "the graphics backend is installed once");
    return RL.emplace(screen_size);
}

RlBackend& rl() {
    check_render_thread();
    if (!RL.has_value()) {
        fatal(kTarget, "Invalid RL");
    }
    return *RL;
}

// The textures come from the server's bundle: a missing one is the bundle's fault, drawn
// as a plain panel and reported once, never an exit.
Texture2D RlBackend::missing_static_tex(std::string_view name) const {
    if (missing_reported.emplace(std::string(name), true).second) {
        log::error(kTarget, "Texture {} not found: drawn as a plain placeholder", name);
    }
    if (missing_texture.id == 0 && IsWindowReady()) {
        Image image = GenImageColor(1, 1, palette::kPlaceholder);
        missing_texture = LoadTextureFromImage(image);
        UnloadImage(image);
    }
    return missing_texture;
}

Texture2D RlBackend::get_static_tex(std::string_view name) const {
    const auto found = static_textures.find(name);
    if (found == static_textures.end()) {
        return missing_static_tex(name);
    }
    return found->second;
}

Texture2D RlBackend::get_static_tex_or(std::string_view name) const {
    const auto found = static_textures.find(name);
    return found != static_textures.end() ? found->second : get_static_tex(kUnknownItemTexture);
}

Texture2D RlBackend::load_static_tex(std::string_view name, std::span<const unsigned char> png,
                                     MipmapChain mipmaps) const {
    if (png.size() > static_cast<std::size_t>(INT_MAX)) {
        log::error(kTarget, "Texture {} is too large ({} bytes)", name, png.size());
        return Texture2D{};
    }
    Image image = LoadImageFromMemory(".png", png.data(), static_cast<int>(png.size()));
    if (image.data == nullptr) {
        log::error(kTarget, "Texture {} is not a readable PNG image", name);
        return Texture2D{};
    }
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    if (texture.id != 0) {
        if (mipmaps == MipmapChain::Now) {
            generate_mipmaps(texture);
        } else {
            SetTextureFilter(texture, TEXTURE_FILTER_POINT);
        }
    }
    log::trace(kTarget, "<< {}", name);
    return texture;
}

void RlBackend::load_minimum_tex(MipmapChain mipmaps) {
    for (const auto& image : builtin_images()) {
        const Texture2D texture = load_static_tex(image.name, image.bytes, mipmaps);
        replace_unloading(static_textures, std::string(image.name), texture, UnloadTexture);
        if (mipmaps == MipmapChain::Later && texture.id != 0) {
            pending_mipmaps.push_back(PendingMipmaps{std::string(image.name), texture.id});
        }
    }
}

namespace {

// Generates the chain of the first pending texture that is still in static_textures as
// uploaded (one the assets bundle replaced has its own); false when none is left.
bool generate_pending_mipmaps(RlBackend& backend) {
    while (!backend.pending_mipmaps.empty()) {
        const PendingMipmaps pending = backend.pending_mipmaps.front();
        backend.pending_mipmaps.erase(backend.pending_mipmaps.begin());
        const auto found = backend.static_textures.find(pending.name);
        if (found != backend.static_textures.end() && found->second.id == pending.texture_id &&
            found->second.mipmaps == 1) {
            generate_mipmaps(found->second);
            return true;
        }
    }
    return false;
}

}  // namespace

void RlBackend::advance_loading() {
    // The first frame is the one start-up hurries to: it does none of this.
    if (gui_frame < 2) {
        return;
    }
    if (font_build != nullptr) {
        font_build->start_workers();
        upload_built_fonts(*this, kFontUploadBudget);
    }
    generate_pending_mipmaps(*this);
}

void RlBackend::finish_loading() {
    finish_font_build(*this);
    while (generate_pending_mipmaps(*this)) {
    }
}

void RlBackend::play_sound(std::string_view name, float volume) {
    const auto found = sounds.find(std::string(name));
    if (found == sounds.end() || !IsAudioDeviceReady()) {
        return;
    }
    SetSoundVolume(found->second, volume);
    PlaySound(found->second);
}

void RlBackend::use_shader(std::string_view name) {
    const auto found = shaders.find(name);
    if (found != shaders.end()) {
        BeginShaderMode(found->second.shader);
    }
}

void RlBackend::use_shader_uniforms(std::string_view name, const UniformMap& uniforms) {
    const auto found = shaders.find(name);
    if (found == shaders.end()) {
        return;
    }
    const ShaderEntry& entry = found->second;
    BeginShaderMode(entry.shader);
    for (const auto& [uniform, value] : uniforms) {
        const auto location = entry.locations.find(uniform);
        if (location == entry.locations.end()) {
            fatal(kTarget, "Wrong uniform loc {}", uniform);
        }
        std::visit(UniformSetter{entry.shader, location->second}, value);
    }
}

Color RlBackend::shaded(Color color) const {
    if (shade >= 1.0f) {
        return color;
    }
    const auto scale = [&](unsigned char channel) {
        return static_cast<unsigned char>(static_cast<float>(channel) * shade + 0.5f);
    };
    return Color{scale(color.r), scale(color.g), scale(color.b), color.a};
}

std::string RlBackend::trans(std::string_view key) const {
    const auto table = translations.find(language);
    if (table != translations.end()) {
        const auto text = table->second.find(std::string(key));
        if (text != table->second.end()) {
            return text->second;
        }
    }
    return std::string(key);
}

}  // namespace quillfen
