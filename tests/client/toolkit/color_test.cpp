/*
 * Checks the conversion of "#rrggbb" text into an opaque colour and the two ways it refuses bad
 * text. A wrong number of hashes logs one record and exits with code 1, while bad digits or a bad
 * length abort with a message on standard error. The refusals end the process, so they run in
 * child processes.
 */
#include "toolkit/color.hpp"

#include <gtest/gtest.h>

#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

bool same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(GameColor, ReadsHexTextInEitherCase) {
    struct Case {
        std::string_view text;
        Color want;
    };
    // Each pair of digits is one channel: 70 is 7 * 16 = 112 and dd is 13 * 16 + 13 = 221. Alpha
    // is 255 throughout.
    const Case cases[] = {
        {"#0070dd", {0, 112, 221, 255}},   {"#0070DD", {0, 112, 221, 255}}, {"#393942", {57, 57, 66, 255}},
        {"#a335ee", {163, 53, 238, 255}},  {"#FF8000", {255, 128, 0, 255}}, {"#000000", {0, 0, 0, 255}},
        {"#ffffff", {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same(GameColor::from_hex(c.text), c.want)) << c.text;
    }
}

TEST(GameColorDeathTest, TextWithoutExactlyOneHashWritesOneRecordAndExits1) {
    struct Case {
        const char* name;
        std::string_view text;
        const char* record;
    };
    // The record shows the text with its hashes removed, so no hash and two hashes give the same
    // line.
    const Case cases[] = {
        {"color_no_hash", "0070dd", "ERROR client::color] Incorrect input hex 0070dd\n"},
        {"color_two_hashes", "##0070dd", "ERROR client::color] Incorrect input hex 0070dd\n"},
        {"color_empty", "", "ERROR client::color] Incorrect input hex \n"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                test::capture_log(c.name);
                GameColor::from_hex(c.text);
            },
            ::testing::ExitedWithCode(1), "");
        // The child wrote this file before it exited; the parent can only see the record by
        // reading it back, as the log in the child's memory is gone.
        const std::string log = test::read_file(test::log_file(c.name));
        EXPECT_NE(log.find(c.record), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

TEST(GameColorDeathTest, BadDigitsOrLengthAreProgrammingErrors) {
    EXPECT_DEATH(GameColor::from_hex("#00zz00"), "color.cpp:[0-9]+: invalid hex digit");
    EXPECT_DEATH(GameColor::from_hex("#0070d"), "needs six hex digits");
    EXPECT_DEATH(GameColor::from_hex("#0070dd00"), "needs six hex digits");
}

}  // namespace
}  // namespace quillfen
