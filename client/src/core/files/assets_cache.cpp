#include "core/files/assets_cache.hpp"

#include <fcntl.h>     // open
#include <sys/mman.h>  // mapping the bundle
#include <sys/stat.h>  // its size
#include <unistd.h>    // close

#include <array>   // the checksum's bytes
#include <span>    // mapped bytes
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

// A file mapped read-only; empty when it cannot be opened or mapped.
class MappedFile {
  public:
    explicit MappedFile(const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            static_cast<std::uintmax_t>(st.st_size) <= kMaxAssetsFileSize) {
            void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED)
                bytes_ = {static_cast<const std::uint8_t*>(at), static_cast<std::size_t>(st.st_size)};
        }
        ::close(fd);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (!bytes_.empty())
            ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size());
    }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

  private:
    std::span<const std::uint8_t> bytes_;
};

// A list of (name, bytes) pairs read for its shape: every name and length is checked, the
// picture and sound bytes are stepped over without being read.
struct NamedRunsOutline {};

}  // namespace

}  // namespace quillfen

template <>
struct quillfen::wire::Wire<quillfen::NamedRunsOutline> {
    static quillfen::NamedRunsOutline read(Reader& r) {
        for (std::uint64_t n = read_length(r); n > 0; --n) {
            (void)wire::read<std::string>(r);  // a name: a UTF-8 text
            r.take(static_cast<std::size_t>(read_length(r)));
        }
        return {};
    }
};

namespace quillfen {

namespace {

// AssetsFile's fields, in its wire order, with the two byte lists outlined.
struct AssetsFileOutline {
    NamedRunsOutline textures;
    NamedRunsOutline sounds;
    Translations translations;
    QUILLFEN_FIELDS(AssetsFileOutline, textures, sounds, translations)
};

// True when the bytes are one AssetsFile, nothing before or after it, as far as the
// outline tells: the counts, names, lengths and translations of a bundle, its size exact.
bool outline_holds(std::span<const std::uint8_t> bytes) {
    wire::Reader reader{bytes};
    try {
        (void)wire::read<AssetsFileOutline>(reader);
    } catch (const wire::Failure&) {
        return false;
    }
    return reader.remaining() == 0;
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
    // The outline reads a few pages of the mapped bundle, not its pictures and sounds.
    if (const MappedFile bundle{paths.bundle}; !outline_holds(bundle.bytes())) {
        log::warn(kSaveTarget, "Cached assets unusable, asking the server for them again");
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
