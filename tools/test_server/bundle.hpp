// bundle: synthesises the assets bundle (`AssetsFile`) the test server sends with its
// init response: a small PNG for every texture key the client draws, English texts for
// the keys its screens show, and no sounds (no OGG encoder is available to the build).
//
// Textures are flat colours derived from the key with a darker frame and a diagonal, so
// that two keys never look alike in a screenshot. Art is made for every catalogue card
// (its texture key) and every craft item ("item_" + id in snake case).
#pragma once

#include <cstdint>  // the checksum
#include <string>   // keys
#include <vector>   // key lists

#include "catalogue.hpp"
#include "model/assets_file.hpp"

namespace quillfen::test_server {

// The texture keys drawn whatever the catalogue holds (cursors, backs, icons, kinds ...).
std::vector<std::string> fixed_texture_keys();

// Every texture key the bundle holds for this catalogue: the fixed keys, then each card's
// art and each craft item's icon, without repeats.
std::vector<std::string> texture_keys(const Catalogue& catalogue);

// The English texts of the bundle, by translation key.
Translations::Texts english_texts();

// The whole bundle for the catalogue.
AssetsFile synthesize_bundle(const Catalogue& catalogue);

// The checksum the server announces for a bundle: CRC-32 of its value encoding.
std::uint32_t bundle_crc(const AssetsFile& bundle);

}  // namespace quillfen::test_server
