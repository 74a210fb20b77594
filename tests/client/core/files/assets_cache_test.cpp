/*
 * Exercises the on-disk assets cache, an encoded bundle beside a four-byte checksum, by writing
 * the pair, damaging it and reading it back. Most tests work in a fresh ScratchDir and reach both
 * files through AssetsCachePaths::in, so the pair beside the executable is left alone. The helpers
 * sample_bundle and encoded supply the expected content, which ties the file format to
 * wire::encode. The rule behind the tests is that the checksum reads as zero unless a usable
 * bundle lies beside it. The death tests at the end cover the calls that log an error and exit
 * with status 1.
 */
#include "core/files/assets_cache.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/files/platform.hpp"
#include "core/scratch_dir.hpp"
#include "wire/codec.hpp"

namespace quillfen {
namespace {

using testing::file_text;
using testing::FileSizeLimit;
using testing::put_file;
using testing::ScratchDir;

AssetsFile sample_bundle() {
    AssetsFile bundle;
    bundle.textures = {{"card_back", {0x89, 'P', 'N', 'G'}}};
    bundle.sounds = {{"gui_buy", {'O', 'g', 'g', 'S'}}};
    bundle.translations.map[GuiLang::EN] = {{"main_menu.pvp.title", "Play"}};
    return bundle;
}

// Gives the encoded bundle as a string, so that tests can compare it with file_text and cut or
// extend it by single bytes.
std::string encoded(const AssetsFile& bundle) {
    const auto bytes = wire::encode(bundle);
    return {bytes.begin(), bytes.end()};
}

TEST(AssetsCache, TheExecutablesDirectoryHoldsTheCache) {
    const auto exe = executable_path();
    EXPECT_TRUE(exe.is_absolute());
    // This is the name of the running test program, so renaming the build target breaks this line.
    EXPECT_EQ(exe.filename(), "quillfen_client_tests");
    EXPECT_EQ(get_assets_path(), exe.parent_path() / "ass.bin");
    EXPECT_EQ(get_assets_crc_path(), exe.parent_path() / "ass.crc");
}

TEST(AssetsCache, WrittenCacheHoldsTheBundleAndFourBigEndianBytes) {
    ScratchDir dir;
    const auto paths = AssetsCachePaths::in(dir.path());
    // The returned error code converts to true on failure, so ASSERT_FALSE means that the save
    // succeeded.
    ASSERT_FALSE(write_assets_cache(sample_bundle(), 0x01020304, paths));
    EXPECT_EQ(file_text(paths.checksum), std::string("\x01\x02\x03\x04", 4));
    EXPECT_EQ(file_text(paths.bundle), encoded(sample_bundle()));
    EXPECT_EQ(read_assets_crc(paths), 0x01020304u);
    const auto loaded = load_assets_cache(paths);
    ASSERT_TRUE(std::holds_alternative<AssetsFile>(loaded));
    EXPECT_EQ(std::get<AssetsFile>(loaded), sample_bundle());
    // The listing covers the whole directory, so a temporary file left behind by the save would
    // fail here.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"ass.bin", "ass.crc"}));
}

TEST(AssetsCache, ChecksumIsZeroUnlessExactlyFourBytesBesideAUsableBundle) {
    struct Case {
        std::optional<std::string> crc;  // none: no file
        std::optional<std::string> bin;  // none: no file
        std::uint32_t expected;
    };
    const std::string bundle = encoded(sample_bundle());
    // The first row is the one valid pair: ff fe 00 01 reads as 0xfffe0001. Its explicit length
    // keeps the zero byte, at which a plain C string would end. The next five rows spoil the
    // checksum file beside a good bundle: missing, empty, 3, 5 and 100000 bytes. The last five
    // keep a good checksum and spoil the bundle: missing, undecodable, empty, one byte short and
    // one byte too long.
    const std::vector<Case> cases = {
        {std::string("\xff\xfe\x00\x01", 4), bundle, 0xfffe0001u},
        {std::nullopt, bundle, 0},
        {std::string(), bundle, 0},
        {std::string("\x01\x02\x03", 3), bundle, 0},
        {std::string("\x01\x02\x03\x04\x05", 5), bundle, 0},
        {std::string(100000, '\x07'), bundle, 0},
        {std::string("\x01\x02\x03\x04", 4), std::nullopt, 0},
        {std::string("\x01\x02\x03\x04", 4), std::string("\x05garbage"), 0},
        {std::string("\x01\x02\x03\x04", 4), std::string(), 0},
        {std::string("\x01\x02\x03\x04", 4), bundle.substr(0, bundle.size() - 1), 0},
        {std::string("\x01\x02\x03\x04", 4), bundle + '\0', 0},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const auto paths = AssetsCachePaths::in(dir.path());
        // An empty string still goes through put_file, so a missing file and an empty one are
        // separate cases.
        if (c.crc) {
            put_file(paths.checksum, *c.crc);
        }
        if (c.bin) {
            put_file(paths.bundle, *c.bin);
        }
        EXPECT_EQ(read_assets_crc(paths), c.expected) << (c.crc ? c.crc->size() : 0) << " crc bytes, "
                                                      << (c.bin ? c.bin->size() : 0) << " bundle bytes";
    }
}

// Bytes this process has read through read(2) and its kin so far; nothing without /proc.
std::optional<std::uint64_t> bytes_read_so_far() {
    // The file holds pairs such as "rchar: 1234". Extraction splits at white space, so the colon
    // stays part of the name. If the file cannot be opened, the loop is never entered and the
    // result is empty.
    std::ifstream io{"/proc/self/io"};
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    return std::nullopt;
}

TEST(AssetsCache, ChoosingTheChecksumLeavesTheBundlesPicturesAndSoundsUnread) {
    ScratchDir dir;
    const auto paths = AssetsCachePaths::in(dir.path());
    AssetsFile big = sample_bundle();
    // The two payloads come to 24 + 8 = 32 MiB, so reading them would far exceed the limit checked
    // at the end.
    big.textures.push_back({"bg_wood_dark", std::vector<std::uint8_t>(24u << 20, 1)});
    big.sounds.push_back({"gui_success", std::vector<std::uint8_t>(8u << 20, 2)});
    ASSERT_FALSE(write_assets_cache(big, 9, paths));
    const auto before = bytes_read_so_far();
    if (!before)
        GTEST_SKIP() << "no read counter on this system";
    EXPECT_EQ(read_assets_crc(paths), 9u);
    // The 64 KiB limit leaves room for the checksum, the bundle's small parts and the counter's
    // own reads of /proc.
    EXPECT_LT(*bytes_read_so_far() - *before, std::uint64_t{64} << 10);
}

TEST(AssetsCache, LoadFailuresNameTheirCause) {
    ScratchDir dir;
    const auto paths = AssetsCachePaths::in(dir.path());
    // A load yields either a bundle or a message. If it held a bundle here, std::get would throw
    // and the test would fail.
    EXPECT_EQ(std::get<std::string>(load_assets_cache(paths)), "No such file or directory");
    put_file(paths.bundle, "\x05garbage");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the decoder's own wording open.
    EXPECT_EQ(std::get<std::string>(load_assets_cache(paths)).rfind("undecodable bundle: ", 0), 0u);
}

TEST(AssetsCache, InvalidatingRemovesOnlyTheChecksum) {
    ScratchDir dir;
    const auto paths = AssetsCachePaths::in(dir.path());
    ASSERT_FALSE(write_assets_cache(sample_bundle(), 7, paths));
    invalidate_assets_cache(paths);
    EXPECT_EQ(dir.names(), std::set<std::string>{"ass.bin"});
    // The bundle is still there and whole, so the zero comes from the missing checksum alone.
    EXPECT_EQ(read_assets_crc(paths), 0u);
    // Invalidating again, with the checksum already gone, must not count as an error.
    invalidate_assets_cache(paths);
    EXPECT_EQ(dir.records().find("ERROR"), std::string::npos) << dir.records();
}

TEST(AssetsCache, AFailedSaveKeepsTheOldBundleAndDropsTheChecksum) {
    ScratchDir dir;
    const auto paths = AssetsCachePaths::in(dir.path());
    ASSERT_FALSE(write_assets_cache(sample_bundle(), 7, paths));
    AssetsFile big = sample_bundle();
    big.textures.push_back({"bg_wood_dark", std::vector<std::uint8_t>(64 * 1024, 1)});
    std::error_code error;
    {
        // The 64 KiB texture cannot fit under 16 KiB, so the save fails on the bundle. The inner
        // scope lifts the limit before the checks run.
        FileSizeLimit limit{16 * 1024};
        error = write_assets_cache(big, 8, paths);
    }
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(file_text(paths.bundle), encoded(sample_bundle()));
    // Neither checksum 7 nor 8 survives, although the bundle that 7 belonged to is intact, and no
    // partial file remains.
    EXPECT_EQ(dir.names(), std::set<std::string>{"ass.bin"});
    EXPECT_EQ(read_assets_crc(paths), 0u);
}

// Death tests run their statement in a fresh copy of the program, so they use a fixed
// directory (one per test, as tests may run side by side) rather than a scratch one.
class AssetsCacheDeathTest : public ::testing::Test {
  protected:
    // The child process runs SetUp and the test body again up to its EXPECT_EXIT. Clearing the
    // directory first gives both processes the same start and removes what a broken-off run left
    // behind.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("quillfen_assets_cache_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        paths_ = AssetsCachePaths::in(dir_);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    AssetsCachePaths paths_;
};

TEST_F(AssetsCacheDeathTest, AnUnloadableBundleDropsTheChecksumAndExits1) {
    put_file(paths_.bundle, "\x05garbage");
    put_file(paths_.checksum, "\x01\x02\x03\x04");
    // The child exits inside this statement and never reaches TearDown, so its log and its changes
    // to the files are still on disk for the parent to check. The log is installed inside the
    // statement because the child is the one that writes it.
    EXPECT_EXIT(
        {
            log::install(log::Level::Trace, dir_ / "records.txt");
            load_assets_cache_or_exit(paths_);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_FALSE(std::filesystem::exists(paths_.checksum));
    EXPECT_NE(file_text(dir_ / "records.txt").find(" ERROR client::renderer] Unable to load local assets: "),
              std::string::npos);
}

TEST_F(AssetsCacheDeathTest, AnUnsavableCacheExits1) {
    // This directory is never created, so the save fails while records.txt still has a place to
    // go.
    const auto nowhere = AssetsCachePaths::in(dir_ / "missing");
    EXPECT_EXIT(
        {
            log::install(log::Level::Trace, dir_ / "records.txt");
            save_assets_cache(sample_bundle(), 1, nowhere);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_NE(file_text(dir_ / "records.txt")
                  .find(" ERROR client::app] Unable to save local assets: No such file or directory"),
              std::string::npos);
}

}  // namespace
}  // namespace quillfen
