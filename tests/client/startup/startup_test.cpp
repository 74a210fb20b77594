// Start-up's argument list: texts in order, and an argument that is not UTF-8 stops the
// process with its diagnostic where the person who started it looks (standard error) and
// in the log.
#include "startup/startup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/scratch_dir.hpp"
#include "lib/log.hpp"

namespace quillfen {
namespace {

std::vector<std::string> collect(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return collect_arguments(static_cast<int>(argv.size()), argv.data());
}

TEST(StartupArguments, AreTakenInOrderProgramFirst) {
    EXPECT_EQ(collect({"quillfen", "pid=p1", "key=\xc3\xa9"}),
              (std::vector<std::string>{"quillfen", "pid=p1", "key=\xc3\xa9"}));
}

TEST(StartupArgumentsDeathTest, NotUtf8StopsWithTheDiagnosticOnStandardErrorAndInTheLog) {
    const auto log_path = std::filesystem::temp_directory_path() / "quillfen_startup_args.log";
    std::filesystem::remove(log_path);
    EXPECT_EXIT(
        {
            log::install(log::Level::Trace, log_path);
            collect({"quillfen", "pid=p1", "key=\xff"});
        },
        ::testing::ExitedWithCode(1), "Argument 2 is not valid UTF-8");
    EXPECT_NE(testing::file_text(log_path).find("ERROR client::app] Argument 2 is not valid UTF-8"),
              std::string::npos);
    std::filesystem::remove(log_path);
}

}  // namespace
}  // namespace quillfen
