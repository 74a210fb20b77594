// init_response_message: the server's answer to the init request.
//
// Fields in wire order: `assets` (the assets bundle, when the server sends one because the
// client's checksum differs) and `assets_crc` (the server's checksum of its bundle).
#pragma once

#include <cstdint>   // the checksum
#include <optional>  // the bundle

#include "model/assets_file.hpp"
#include "wire/fields.hpp"

namespace quillfen {

struct InitResponseMessage {
    std::optional<AssetsFile> assets;
    std::uint32_t assets_crc = 0;
    bool operator==(const InitResponseMessage&) const = default;
    QUILLFEN_FIELDS(InitResponseMessage, assets, assets_crc)
};

}  // namespace quillfen
