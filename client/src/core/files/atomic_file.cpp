#include "core/files/atomic_file.hpp"

#include <atomic>   // temporary-name counter
#include <cerrno>   // system errors
#include <string>   // temporary names
#include <utility>  // moves

#include <fcntl.h>     // open
#include <sys/stat.h>  // fstat, modes
#include <unistd.h>    // write, read, fsync, close, unlink, getpid

namespace quillfen {

namespace {

std::error_code last_error() {
    return {errno, std::generic_category()};
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports a failed close (which may be a failed write-back).
    std::error_code close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 ? std::error_code{} : last_error();
    }

  private:
    int fd_;
};

std::error_code write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return {};
}

// A name beside the target that no other writer of this process or another one uses.
std::filesystem::path temporary_beside(const std::filesystem::path& path, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
            std::to_string(attempt);
    return temp;
}

// Makes a finished rename durable; a directory that cannot be synced changes nothing.
void sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::error_code write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                      FileAccess access) {
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    std::filesystem::path temp;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temp = temporary_beside(path, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            return last_error();
        }
    }
    if (fd < 0) {
        return std::make_error_code(std::errc::file_exists);
    }
    Descriptor file{fd};
    std::error_code failure = write_all(file.get(), bytes);
    if (!failure && ::fsync(file.get()) != 0) {
        failure = last_error();
    }
    if (const auto closed = file.close(); !failure && closed) {
        failure = closed;
    }
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) {
        failure = last_error();
    }
    if (failure) {
        ::unlink(temp.c_str());
        return failure;
    }
    sync_directory(path.parent_path());
    return {};
}

FileBytes read_whole_file(const std::filesystem::path& path, std::size_t max_size) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.get() < 0) {
        return last_error();
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return last_error();
    }
    if (!S_ISREG(info.st_mode)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > max_size) {
        return std::make_error_code(std::errc::file_too_large);
    }
    // The size is a hint only: read until the end, never past the limit.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        if (n == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > max_size) {
            return std::make_error_code(std::errc::file_too_large);
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

}  // namespace quillfen
