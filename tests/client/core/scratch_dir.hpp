// scratch_dir: a fresh directory for one test, with the logger writing into it, removed
// afterwards; and a file-size limit that makes real writes fail partway.
#pragma once

#include <sys/resource.h>  // RLIMIT_FSIZE
#include <csignal>         // SIGXFSZ
#include <cstdlib>         // mkdtemp
#include <filesystem>      // paths
#include <fstream>         // file contents
#include <iterator>        // reading whole files
#include <set>             // directory listings
#include <string>          // contents
#include <string_view>     // names and bytes

#include "lib/log.hpp"

namespace quillfen::testing {

inline std::string file_text(const std::filesystem::path& path) {
    std::ifstream in{path, std::ios::binary};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out{path, std::ios::binary | std::ios::trunc};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillfen_core_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        log::install(log::Level::Trace, path_ / "records.txt");
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        log::install(log::Level::Off, "/dev/null");
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // Everything logged since the directory was made.
    std::string records() const { return file_text(path_ / "records.txt"); }
    // The names in the directory besides the record file.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename() != "records.txt") {
                out.insert(entry.path().filename().string());
            }
        }
        return out;
    }

  private:
    std::filesystem::path path_;
};

// While alive, no file of this process may grow beyond `bytes` (writes past it fail with
// EFBIG instead of raising SIGXFSZ).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace quillfen::testing
