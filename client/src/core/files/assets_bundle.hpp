// assets_bundle: puts the cached assets bundle ("ass.bin") into the graphics backend: the
// translations, the textures and the sounds, the built-in images again, and as many
// catalogue card faces as a frame's time allows (the others are composed when drawn). The
// bundle is loaded again after every init response (every reconnect); what a reload
// replaces (textures, sounds, card faces) is unloaded from the graphics library first, so
// nothing leaks.
#pragma once

#include <string>  // card keys

#include "core/files/assets_cache.hpp"  // where the bundle is
#include "lib/concurrent_map.hpp"       // the catalogue
#include "model/assets_file.hpp"        // the bundle
#include "model/card.hpp"               // catalogue cards

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Unloads and empties the backend's textures, sounds and card faces.
void unload_bundle_resources(RlBackend& backend);

// Replaces the backend's translations, textures and sounds with the bundle's and loads the
// built-in images again; a sound the decoder rejects is skipped with an error record.
void install_bundle(RlBackend& backend, const AssetsFile& bundle);

// Opens the audio device the first time, reads the cached bundle at paths (an unreadable
// or undecodable file ends the process, see assets_cache), installs it and composes the
// catalogue's faces for about one frame's time: Normal faces first, in catalogue order.
void load_assets_bundle(const AssetsCachePaths& paths, const ConcurrentMap<std::string, Card>& catalogue,
                        RlBackend& backend);

}  // namespace quillfen
