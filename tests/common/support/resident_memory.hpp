// resident_memory: how much memory this process holds, for tests that bound it.
// Linux only (/proc/self/statm and getrusage); elsewhere both report 0 and bounds pass.
#pragma once

#include <cstdint>  // byte counts

namespace quillfen::test {

// Bytes resident now.
std::uint64_t resident_bytes();

// The most bytes resident at any time so far.
std::uint64_t peak_resident_bytes();

}  // namespace quillfen::test
