/*
 * Asks the Linux kernel for the process's current and peak resident memory and converts both to
 * bytes.
 */
#include "support/resident_memory.hpp"

#if defined(__linux__)
#include <sys/resource.h>  // getrusage
#include <unistd.h>        // page size

#include <fstream>  // /proc/self/statm
#endif

namespace quillfen::test {

std::uint64_t resident_bytes() {
#if defined(__linux__)
    std::ifstream statm{"/proc/self/statm"};
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    // Both numbers are in pages, and the first is read only to reach the second. If the file
    // cannot be opened, resident stays 0.
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
#else
    return 0;
#endif
}

std::uint64_t peak_resident_bytes() {
#if defined(__linux__)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;  // kibibytes on Linux
#else
    return 0;
#endif
}

}  // namespace quillfen::test
