#include "toolkit/raylib_log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <raylib.h>

#include "lib/log.hpp"

namespace quillfen {
namespace {

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// raylib's lines reach the log at their own level, a repeated warning is written once
// and then counted, and the last warning is kept for a failed start-up step to quote.
TEST(RaylibLog, WritesEachLineAtItsLevelAndCountsRepeats) {
    const auto path = std::filesystem::temp_directory_path() / "quillfen_raylib_log_test.txt";
    ASSERT_TRUE(log::install(log::Level::Info, path));
    route_raylib_log();

    for (int i = 0; i < 86; ++i) {
        TraceLog(LOG_WARNING, "FONT: Requested codepoints glyphs found: [%i/%i]", 95, 96);
    }
    TraceLog(LOG_INFO, "TEXTURE: [ID %i] loaded", 7);
    TraceLog(LOG_INFO, "TEXTURE: [ID %i] loaded", 7);  // not a warning: written each time
    TraceLog(LOG_DEBUG, "below the filter %i", 1);
    report_raylib_repeats();
    report_raylib_repeats();  // the counts were forgotten: nothing more

    const std::string text = slurp(path);
    EXPECT_EQ(count_of(text, "Requested codepoints glyphs found"), 2u) << text;
    EXPECT_NE(text.find("WARN  raylib] FONT: Requested codepoints glyphs found: [95/96]\n"),
              std::string::npos);
    EXPECT_NE(text.find("WARN  raylib] FONT: Requested codepoints glyphs found: [95/96] (86 times in all)"),
              std::string::npos);
    EXPECT_EQ(count_of(text, "INFO  raylib] TEXTURE: [ID 7] loaded"), 2u);
    EXPECT_EQ(text.find("below the filter"), std::string::npos);
    EXPECT_EQ(last_raylib_warning(), "FONT: Requested codepoints glyphs found: [95/96]");

    log::install(log::Level::Off, path);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace quillfen
