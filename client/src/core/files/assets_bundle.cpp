#include "core/files/assets_bundle.hpp"

#include <array>   // the four rarities
#include <chrono>  // the load's composition time
#include <span>    // PNG bytes

#include <raylib.h>  // audio, unloading

#include "cards/card_face.hpp"
#include "cards/card_faces.hpp"  // the face store
#include "core/files/assets_cache.hpp"
#include "lib/log.hpp"
#include "toolkit/rl_backend.hpp"
#include "wire/text_form.hpp"  // the language's text form

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::renderer";
// Volume of the whole client, set once when the audio device opens.
constexpr float kMasterVolume = 0.3f;
constexpr std::array<Rarity, 4> kRarities{Rarity::Normal, Rarity::Rare, Rarity::Epic, Rarity::Legendary};
// Time the bundle's frame spends composing faces: about one frame at 60 Hz.
constexpr std::chrono::milliseconds kLoadFaceBudget{16};

void open_audio(RlBackend& backend) {
    if (backend.audio_ready)
        return;
    InitAudioDevice();
    SetMasterVolume(kMasterVolume);
    backend.audio_ready = true;
}

// Composes catalogue faces now rather than on first draw, as many as the load's time
// allows: every card's Normal face first, then the other rarities, in the catalogue's
// order. The rest are composed when first drawn, within each frame's composition time.
void compose_card_faces(const ConcurrentMap<std::string, Card>& catalogue, RlBackend& backend) {
    const auto until = std::chrono::steady_clock::now() + kLoadFaceBudget;
    for (const Rarity rarity : kRarities) {
        catalogue.for_each([&](const std::string&, const Card& card) {
            if (std::chrono::steady_clock::now() >= until)
                return;
            RenderCard face{Id{"dummy"}, card};
            face.scale = 0.5f;
            face.shadow = true;
            face.card.rarity = rarity;
            create_card_texture(backend, face);
        });
    }
}

}  // namespace

void unload_bundle_resources(RlBackend& backend) {
    for (auto& [name, texture] : backend.static_textures)
        UnloadTexture(texture);
    backend.static_textures.clear();
    for (auto& [name, sound] : backend.sounds)
        UnloadSound(sound);
    backend.sounds.clear();
    card_faces().cache.clear();
}

void install_bundle(RlBackend& backend, const AssetsFile& bundle) {
    unload_bundle_resources(backend);
    backend.translations.clear();
    for (const auto& [lang, texts] : bundle.translations.map)
        backend.translations[wire::to_text(lang)] = TranslationTable(texts.begin(), texts.end());
    for (const auto& [name, png] : bundle.textures)
        replace_unloading(backend.static_textures, name,
                          backend.load_static_tex(name, std::span{png.data(), png.size()}), UnloadTexture);
    for (const auto& [name, bytes] : bundle.sounds) {
        Wave wave = LoadWaveFromMemory(".ogg", bytes.data(), static_cast<int>(bytes.size()));
        if (wave.data == nullptr || wave.frameCount == 0 || wave.sampleSize == 0) {
            log::error(kTarget, "Sound {} does not decode: skipped", name);
            UnloadWave(wave);
            continue;
        }
        replace_unloading(backend.sounds, name, LoadSoundFromWave(wave), UnloadSound);
        UnloadWave(wave);
    }
    backend.load_minimum_tex();
}

void load_assets_bundle(const AssetsCachePaths& paths, const ConcurrentMap<std::string, Card>& catalogue,
                        RlBackend& backend) {
    open_audio(backend);
    const AssetsFile bundle = load_assets_cache_or_exit(paths);
    install_bundle(backend, bundle);
    compose_card_faces(catalogue, backend);
}

}  // namespace quillfen
