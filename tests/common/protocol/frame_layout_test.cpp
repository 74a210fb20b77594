/*
 * Checks the log records for frames and bodies without building any: the log functions get a plain
 * size and a callable that makes the text. Each test passes its calls to records_at, which
 * installs the logger, runs them and returns the file's contents. Two conditions decide whether
 * the text appears: the level must be Debug and the size below 256.
 */
#include "protocol/frame_layout.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillfen::protocol {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in{p};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Installs the logger at the given level into a fresh file for one test.
class TrafficRecords : public ::testing::Test {
  protected:
    // One file per test: ctest runs the tests of this fixture side by side.
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                (std::string("quillfen_frame_layout_test_") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    void TearDown() override {
        // Off comes before the removal, so the logger is no longer writing records when its file
        // goes.
        log::install(log::Level::Off, path_);
        std::filesystem::remove(path_);
    }
    // Takes a plain function pointer, so the lambdas passed in can't capture anything.
    std::string records_at(log::Level level, void (*write)()) {
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(log::install(level, path_));
        write();
        return slurp(path_);
    }
    std::filesystem::path path_;
};

TEST_F(TrafficRecords, LargeFramesAreLoggedBySize) {
    const auto text = records_at(log::Level::Debug, [] {
        // 255 is the last size logged by content and 256 the first logged as a number, the same in
        // both directions.
        log_sent_frame(255, [] { return std::string{"[Ping(5)]"}; });
        log_sent_frame(256, [] { return std::string{"[never built]"}; });
        log_received_body(255, [] { return std::string{"[]"}; });
        log_received_body(256, [] { return std::string{"[never built]"}; });
        log_encode_error("boom");
        log_decode_error("UnexpectedEnd { additional: 3 }");
    });
    EXPECT_NE(text.find("DEBUG common::protocol::bincode] >> [Ping(5)]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] >> 256b\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DEBUG common::protocol::bincode] << []\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] << 256b\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("never built"), std::string::npos) << text;
    EXPECT_NE(text.find("ERROR common::protocol::bincode] Error encoding packet boom\n"), std::string::npos);
    EXPECT_NE(text.find("] Error decoding packet: UnexpectedEnd { additional: 3 }\n"), std::string::npos);
}

TEST_F(TrafficRecords, TextFormsAreNotBuiltBelowDebug) {
    // Static so that the lambdas can count without a capture. The size of 10 is far below the
    // limit, which leaves the level as the sole reason for not building the text.
    static int built = 0;
    const auto text = records_at(log::Level::Info, [] {
        log_sent_frame(10, [] { return std::to_string(++built); });
        log_received_body(10, [] { return std::to_string(++built); });
    });
    EXPECT_EQ(text, "");
    EXPECT_EQ(built, 0);
}

}  // namespace
}  // namespace quillfen::protocol
