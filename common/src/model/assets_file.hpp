// assets_file: the assets bundle the server sends and the client caches as "ass.bin".
//
// Fields in wire order: `textures` (name, PNG bytes), `sounds` (name, OGG bytes),
// `translations`. Byte lists are not checked as UTF-8. Text form: the record form, byte
// lists as lists of byte values.
#pragma once

#include <cstdint>  // bytes
#include <string>   // names
#include <utility>  // (name, bytes) pairs
#include <vector>   // lists

#include "model/translations.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct AssetsFile {
    using Named = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

    Named textures;
    Named sounds;
    Translations translations;

    bool operator==(const AssetsFile&) const = default;

    QUILLFEN_FIELDS(AssetsFile, textures, sounds, translations)
};

}  // namespace quillfen
