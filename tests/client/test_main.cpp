// Entry point of the client tests. Death tests re-run the binary for each case
// ("threadsafe" style), so a child never inherits the parent's window or threads.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
