/*
 * Checks write_file_atomically, which replaces a file whole or leaves the old one untouched, and
 * read_whole_file, which refuses files above a given size. Each test sets up its own ScratchDir,
 * then inspects results such as content, mode bits or the directory listing. Write failures are
 * provoked through the system itself: a file size limit, a directory without write permission and
 * a missing directory.
 */
#include "core/files/atomic_file.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>  // modes
#include <unistd.h>    // geteuid

#include <string>
#include <vector>

#include "core/scratch_dir.hpp"

namespace quillfen {
namespace {

using testing::file_text;
using testing::FileSizeLimit;
using testing::put_file;
using testing::ScratchDir;

// The span refers to the caller's characters without copying them, so the text must outlive it.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

mode_t mode_of(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type bits and keeps the permissions.
    return info.st_mode & 0777;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingBeside) {
    ScratchDir dir;
    // The old content is longer than the new, so overwriting in place without truncating would
    // leave a visible tail.
    put_file(dir / "f", "a much longer old content");
    ASSERT_FALSE(write_file_atomically(dir / "f", bytes_of("new"), FileAccess::Shared));
    EXPECT_EQ(file_text(dir / "f"), "new");
    EXPECT_EQ(dir.names(), std::set<std::string>{"f"});
}

TEST(AtomicFile, OwnerOnlyNarrowsAnExistingWiderFile) {
    ScratchDir dir;
    put_file(dir / "f", "old");
    ::chmod((dir / "f").c_str(), 0644);
    ASSERT_FALSE(write_file_atomically(dir / "f", bytes_of("x"), FileAccess::OwnerOnly));
    EXPECT_EQ(mode_of(dir / "f"), 0600u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileWhole) {
    ScratchDir dir;
    put_file(dir / "f", "old content");
    const std::string big(64 * 1024, 'n');
    std::error_code error;
    {
        // The 65536 bytes to write exceed this limit of 4096, so the write fails partway.
        FileSizeLimit limit{4096};
        error = write_file_atomically(dir / "f", bytes_of(big), FileAccess::OwnerOnly);
    }
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(file_text(dir / "f"), "old content");
    EXPECT_EQ(dir.names(), std::set<std::string>{"f"});
}

TEST(AtomicFile, AnUnwritableDirectoryFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "directory permissions do not bind the superuser";
    }
    ScratchDir dir;
    put_file(dir / "f", "old");
    ::chmod(dir.path().c_str(), 0500);
    // Mode 0500 bars new files in the directory, although "f" keeps its own mode. Write permission
    // returns before the checks, so that the ScratchDir can be removed even if one fails.
    const auto error = write_file_atomically(dir / "f", bytes_of("new"), FileAccess::OwnerOnly);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_EQ(file_text(dir / "f"), "old");
}

TEST(AtomicFile, AMissingDirectoryIsAnError) {
    ScratchDir dir;
    EXPECT_EQ(write_file_atomically(dir / "no" / "f", bytes_of("x"), FileAccess::Shared),
              std::errc::no_such_file_or_directory);
}

TEST(AtomicFile, ReadsAreBoundedBeforeAllocating) {
    ScratchDir dir;
    put_file(dir / "f", "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4.
    const auto whole = read_whole_file(dir / "f", 5);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(whole));
    EXPECT_EQ(std::get<0>(whole).size(), 5u);
    EXPECT_EQ(std::get<std::error_code>(read_whole_file(dir / "f", 4)), std::errc::file_too_large);
    EXPECT_EQ(std::get<std::error_code>(read_whole_file(dir / "none", 4)),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(std::get<std::error_code>(read_whole_file(dir.path(), 4)), std::errc::invalid_argument);
}

}  // namespace
}  // namespace quillfen
