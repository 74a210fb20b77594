// atomic_file: whole-file reads and atomic whole-file writes of the client's own files
// ("cfg", "ass.bin", "ass.crc").
//
// A write goes to a fresh temporary file in the target's directory, is flushed to disk and
// then renamed over the target, so a reader sees the old file or the new one, never a torn
// one, and a failed write leaves the old file as it was. Reads are bounded: a file longer
// than the caller's limit is refused before anything is allocated for it.
#pragma once

#include <cstddef>       // sizes
#include <cstdint>       // bytes
#include <filesystem>    // paths
#include <span>          // the bytes written
#include <system_error>  // failures
#include <variant>       // read results
#include <vector>        // the bytes read

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Who may read the written file: its owner only (0600), or everyone the umask allows (0644).
enum class FileAccess { OwnerOnly, Shared };

// The bytes of a whole file, or why it could not be read.
using FileBytes = std::variant<std::vector<std::uint8_t>, std::error_code>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Replaces the file at path with bytes, atomically; the file never exists with wider access
// than asked for. Returns the system error on failure, the old file being left untouched.
std::error_code write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                      FileAccess access);

// Reads the whole file; a file longer than max_size fails with "file too large".
FileBytes read_whole_file(const std::filesystem::path& path, std::size_t max_size);

}  // namespace quillfen
