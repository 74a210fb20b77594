// init_request_message: the first message of every connection, from the client.
//
// Fields in wire order: `client_version` (this client sends "0.4.3") and `assets_crc`,
// the checksum of the cached assets bundle (0 when there is none).
#pragma once

#include <cstdint>  // the checksum
#include <string>   // the version

#include "wire/fields.hpp"

namespace quillfen {

struct InitRequestMessage {
    std::string client_version;
    std::uint32_t assets_crc = 0;
    bool operator==(const InitRequestMessage&) const = default;
    QUILLFEN_FIELDS(InitRequestMessage, client_version, assets_crc)
};

}  // namespace quillfen
