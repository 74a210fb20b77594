// local_files: where the client's own files are: the assets cache ("ass.bin", "ass.crc")
// beside the executable and "cfg" in the working directory. App holds the one instance;
// the frame loop and the connection both take the paths from it.
#pragma once

#include <filesystem>  // paths

#include "core/files/assets_cache.hpp"
#include "core/files/local_config.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct LocalFiles {
    // "ass.bin" and "ass.crc" beside the executable.
    AssetsCachePaths assets = AssetsCachePaths::beside_executable();
    // "cfg" in the working directory.
    std::filesystem::path config{kLocalConfigFile};
};

}  // namespace quillfen
