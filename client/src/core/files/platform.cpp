/*
 * Finds the running binary through the one system interface each platform offers, and ends in
 * QUILLFEN_EXPECT when that fails, so callers get a path and no error to handle.
 */
#include "core/files/platform.hpp"

#include <cstdint>       // buffer sizes
#include <system_error>  // filesystem errors
#include <vector>        // path buffers

#include "lib/expect.hpp"  // an unknown executable path is a violated expectation

#if defined(__APPLE__)
#include <mach-o/dyld.h>  // _NSGetExecutablePath
#endif

namespace quillfen {

std::filesystem::path executable_path() {
#if defined(__APPLE__)
    std::uint32_t size = 0;
    // With a null buffer of size 0 the call only stores the length it needs in size.
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1, '\0');
    QUILLFEN_EXPECT(_NSGetExecutablePath(buffer.data(), &size) == 0, "Unable to find the executable's path");
    std::error_code error;
    // dyld may report a path that goes through symbolic links; canonical resolves them, so
    // parent_path gives the real file's directory.
    auto resolved = std::filesystem::canonical(buffer.data(), error);
    QUILLFEN_EXPECT(!error, "Unable to find the executable's path: {}", error.message());
    return resolved;
#elif defined(__linux__)
    std::error_code error;
    auto resolved = std::filesystem::read_symlink("/proc/self/exe", error);
    QUILLFEN_EXPECT(!error, "Unable to find the executable's path: {}", error.message());
    return resolved;
#else
#error "executable_path() is not written for this system"
#endif
}

std::filesystem::path executable_dir() {
    return executable_path().parent_path();
}

}  // namespace quillfen
