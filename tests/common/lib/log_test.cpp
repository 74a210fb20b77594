/*
 * Checks the log from its parts to the whole: level names and the LOG_LEVEL variable, the layout
 * of a single record, and then a real file. The file test depends on order, since each install
 * decides which of the following calls leave a record. Level and file belong to the process, not
 * to an object.
 */
#include "lib/log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillfen::log {
namespace {

using namespace std::chrono;

TEST(LogLevel, ParsesNamesIgnoringAsciiCaseOnly) {
    struct Case {
        const char* text;
        std::optional<Level> want;
    };
    // Only letter case is forgiven: a space on either side or a longer word such as "warning"
    // gives no level.
    const Case cases[] = {
        {"off", Level::Off},     {"ERROR", Level::Error}, {"Warn", Level::Warn},     {"info", Level::Info},
        {"dEbUg", Level::Debug}, {"Trace", Level::Trace}, {"verbose", std::nullopt}, {" info", std::nullopt},
        {"", std::nullopt},      {"info ", std::nullopt}, {"warning", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_level(c.text), c.want) << '"' << c.text << '"';
}

TEST(LogLevel, EnvironmentDefaultsToInfo) {
    ::unsetenv("LOG_LEVEL");
    EXPECT_EQ(level_from_environment(), Level::Info);
    ::setenv("LOG_LEVEL", "\xff\xfe", 1);
    // Bytes that are no UTF-8 count like a missing variable.
    EXPECT_EQ(level_from_environment(), Level::Info);
    ::setenv("LOG_LEVEL", "DEBUG", 1);
    EXPECT_EQ(level_from_environment(), Level::Debug);
    ::setenv("LOG_LEVEL", "", 1);
    EXPECT_EQ(level_from_environment(), std::nullopt);
    ::unsetenv("LOG_LEVEL");
}

TEST(LogRecord, LayoutPadsLevelAndIndentsContinuations) {
    const auto when = sys_days{year{2026} / 3 / 5} + 17h + 4min + 9s + 31ms;
    // Level names fill five columns, so INFO gets one space more before the target than ERROR; 31
    // ms prints as .031.
    EXPECT_EQ(format_record(when, Level::Info, "client::network", "Connecting 127.0.0.1:63444"),
              "[2026-03-05T17:04:09.031Z INFO  client::network] Connecting 127.0.0.1:63444\n");
    EXPECT_EQ(format_record(when, Level::Warn, "a", "x"), "[2026-03-05T17:04:09.031Z WARN  a] x\n");
    EXPECT_EQ(format_record(when, Level::Error, "a", "one\ntwo\nthree"),
              "[2026-03-05T17:04:09.031Z ERROR a] one\n    two\n    three\n");
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in{p};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(LogFile, FilterSelectsRecordsAndInstallTruncates) {
    const auto path = std::filesystem::temp_directory_path() / "quillfen_log_test.txt";
    { std::ofstream{path} << "old contents\n"; }
    ASSERT_TRUE(install(Level::Info, path));
    info("t", "kept {}", 1);
    debug("t", "dropped {}", 2);
    warn("t", "kept {}", 3);
    // The log is still installed here, so each record must have reached the file by the time its
    // call returned.
    const auto text = slurp(path);
    EXPECT_EQ(text.find("old contents"), std::string::npos);
    EXPECT_NE(text.find("t] kept 1"), std::string::npos);
    EXPECT_EQ(text.find("dropped"), std::string::npos);
    EXPECT_NE(text.find("WARN  t] kept 3"), std::string::npos);

    ASSERT_TRUE(install(Level::Off, path));
    error("t", "nothing");
    EXPECT_EQ(slurp(path), "");
    // A file that cannot be opened is reported by the return value.
    EXPECT_FALSE(install(Level::Info, "/nonexistent-dir/log.txt"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace quillfen::log
