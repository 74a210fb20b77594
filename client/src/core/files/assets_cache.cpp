#include "core/files/assets_cache.hpp"

#include <array>   // the checksum's bytes
#include <vector>  // file bytes

#include "core/files/atomic_file.hpp"  // reads and atomic writes
#include "core/files/platform.hpp"     // the executable's directory
#include "lib/fatal.hpp"               // stopping on a lost cache
#include "lib/log.hpp"                 // records
#include "wire/codec.hpp"              // the bundle's encoding

namespace quillfen {

namespace {

constexpr std::string_view kSaveTarget = "client::app";
constexpr std::string_view kLoadTarget = "client::renderer";
constexpr std::size_t kCrcSize = 4;

std::string decode_failure(const wire::WireError& error) {
    return "undecodable bundle: " + wire::to_text(error);
}

}  // namespace

AssetsCachePaths AssetsCachePaths::in(const std::filesystem::path& dir) {
    return {dir / kAssetsFile, dir / kAssetsCrcFile};
}

AssetsCachePaths AssetsCachePaths::beside_executable() {
    return in(executable_dir());
}

std::filesystem::path get_assets_path() {
    return AssetsCachePaths::beside_executable().bundle;
}

std::filesystem::path get_assets_crc_path() {
    return AssetsCachePaths::beside_executable().checksum;
}

std::uint32_t read_assets_crc(const AssetsCachePaths& paths) {
    // One byte more than a checksum is enough to tell a file of another length.
    const auto read = read_whole_file(paths.checksum, kCrcSize + 1);
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&read);
    if (bytes == nullptr || bytes->size() != kCrcSize) {
        return 0;
    }
    const auto bundle = load_assets_cache(paths);
    if (const auto* failure = std::get_if<std::string>(&bundle)) {
        log::warn(kSaveTarget, "Cached assets unusable ({}), asking the server for them again", *failure);
        return 0;
    }
    return std::uint32_t{(*bytes)[0]} << 24 | std::uint32_t{(*bytes)[1]} << 16 |
           std::uint32_t{(*bytes)[2]} << 8 | std::uint32_t{(*bytes)[3]};
}

std::error_code write_assets_cache(const AssetsFile& bundle, std::uint32_t crc,
                                   const AssetsCachePaths& paths) {
    const std::vector<std::uint8_t> encoded = wire::encode(bundle);
    const std::array<std::uint8_t, kCrcSize> crc_bytes{
        static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
        static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
    std::error_code error = write_file_atomically(paths.bundle, encoded, FileAccess::Shared);
    if (!error) {
        error = write_file_atomically(paths.checksum, crc_bytes, FileAccess::Shared);
    }
    if (error) {
        invalidate_assets_cache(paths);
    }
    return error;
}

void save_assets_cache(const AssetsFile& bundle, std::uint32_t crc, const AssetsCachePaths& paths) {
    if (const auto error = write_assets_cache(bundle, crc, paths)) {
        fatal(kSaveTarget, "Unable to save local assets: {}", error.message());
    }
}

AssetsLoad load_assets_cache(const AssetsCachePaths& paths) {
    auto read = read_whole_file(paths.bundle, kMaxAssetsFileSize);
    if (const auto* error = std::get_if<std::error_code>(&read)) {
        return error->message();
    }
    auto decoded = wire::decode<AssetsFile>(std::get<std::vector<std::uint8_t>>(read));
    if (!decoded) {
        return decode_failure(decoded.error());
    }
    return std::move(decoded).value();
}

void invalidate_assets_cache(const AssetsCachePaths& paths) {
    std::error_code error;
    std::filesystem::remove(paths.checksum, error);
    if (error) {
        log::error(kSaveTarget, "Unable to remove {}: {}", paths.checksum.string(), error.message());
    }
}

AssetsFile load_assets_cache_or_exit(const AssetsCachePaths& paths) {
    auto loaded = load_assets_cache(paths);
    if (auto* failure = std::get_if<std::string>(&loaded)) {
        invalidate_assets_cache(paths);
        fatal(kLoadTarget, "Unable to load local assets: {}", *failure);
    }
    return std::get<AssetsFile>(std::move(loaded));
}

}  // namespace quillfen
