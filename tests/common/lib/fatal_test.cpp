/*
 * Checks in child processes how the program ends: fatal logs one record and exits with code 1, a
 * failed QUILLFEN_EXPECT dies with file and line on stderr.
 */
#include "lib/fatal.hpp"
#include "lib/expect.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillfen {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in{p};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FatalDeathTest, WritesOneErrorRecordUnderItsTargetAndExits1) {
    // The threadsafe style starts the test binary again for the child, so the log is installed
    // only there and the parent reads the file it left.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto path = std::filesystem::temp_directory_path() / "quillfen_fatal_test.txt";
    EXPECT_EXIT(
        {
            log::install(log::Level::Trace, path);
            fatal("client::color", "Incorrect input hex {}", "0070dd");
        },
        ::testing::ExitedWithCode(1), "");
    const std::string text = slurp(path);
    EXPECT_NE(text.find(" ERROR client::color] Incorrect input hex 0070dd\n"), std::string::npos) << text;
    // One newline means nothing else was logged before the exit.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST(FatalDeathTest, ExpectationAbortsWithItsSourceLocation) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(QUILLFEN_EXPECT(1 + 1 == 3, "sum is {}", 1 + 1), "fatal_test.cpp:[0-9]+: sum is 2");
    QUILLFEN_EXPECT(true, "never printed");
}

}  // namespace
}  // namespace quillfen
