// assets_cache: the cached assets bundle "ass.bin" and the server's checksum of it
// "ass.crc", both in the directory of the running executable.
//
// "ass.bin" is one AssetsFile in the packet encoding, nothing before or after it;
// "ass.crc" is exactly 4 bytes, the server's checksum as a big-endian u32 (the client never
// computes one). Both are written atomically, the bundle first. The checksum sent to the
// server is 0 (asking for the bundle again) when "ass.crc" is missing or not 4 bytes long,
// and also when "ass.bin" is missing or damaged, so a damaged cache heals itself. That
// check is cheap: it walks the bundle's outline (counts, names, lengths, translations,
// and an exact size) in the mapped file and steps over the pictures and sounds.
#pragma once

#include <cstdint>       // the checksum
#include <filesystem>    // paths
#include <string>        // failure texts
#include <string_view>   // file names
#include <system_error>  // write failures
#include <variant>       // load results

#include "model/assets_file.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr std::string_view kAssetsFile = "ass.bin";
inline constexpr std::string_view kAssetsCrcFile = "ass.crc";
// The largest "ass.bin" read back: no frame the server sends can carry a larger bundle.
inline constexpr std::uintmax_t kMaxAssetsFileSize = std::uintmax_t{64} * 1024 * 1024;

// Where the two cache files are.
struct AssetsCachePaths {
    std::filesystem::path bundle;    // "ass.bin"
    std::filesystem::path checksum;  // "ass.crc"

    // The two files in a directory.
    static AssetsCachePaths in(const std::filesystem::path& dir);
    // The two files beside the running executable, computed anew at every call.
    static AssetsCachePaths beside_executable();
};

// The loaded bundle, or the text of why it could not be loaded.
using AssetsLoad = std::variant<AssetsFile, std::string>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The executable's directory joined with "ass.bin".
std::filesystem::path get_assets_path();

// The executable's directory joined with "ass.crc".
std::filesystem::path get_assets_crc_path();

// The checksum for the init request: the 4 big-endian bytes of "ass.crc", or 0 when that
// file is unreadable or of another length, or when "ass.bin" is missing, larger than
// kMaxAssetsFileSize, or not one bundle's outline exactly.
std::uint32_t read_assets_crc(const AssetsCachePaths& paths);

// Writes the bundle to "ass.bin", then the checksum to "ass.crc"; on a failure removes
// "ass.crc" (so the next connection asks for the bundle again) and returns the error.
std::error_code write_assets_cache(const AssetsFile& bundle, std::uint32_t crc,
                                   const AssetsCachePaths& paths);

// write_assets_cache, stopping the process with "Unable to save local assets: {}" on failure.
void save_assets_cache(const AssetsFile& bundle, std::uint32_t crc, const AssetsCachePaths& paths);

// Reads and decodes "ass.bin".
AssetsLoad load_assets_cache(const AssetsCachePaths& paths);

// Removes "ass.crc" so the next connection sends checksum 0; a missing file is no failure.
void invalidate_assets_cache(const AssetsCachePaths& paths);

// load_assets_cache; on failure removes "ass.crc", writes "Unable to load local assets: {}"
// (target client::renderer) and exits with status 1.
AssetsFile load_assets_cache_or_exit(const AssetsCachePaths& paths);

}  // namespace quillfen
