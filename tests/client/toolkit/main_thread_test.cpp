/*
 * Checks that the backend is reached from its owner thread alone, and that each way of breaking
 * this ends the process with its own message. The failing cases run in child processes, so the
 * thread and backend they set up never reach the parent.
 */
#include "toolkit/main_thread.hpp"

#include <thread>

#include <gtest/gtest.h>

#include "toolkit/rl_backend.hpp"
#include "toolkit/window_fixture.hpp"

namespace quillfen {
namespace {

// These cases build the backend only inside the dying child: the process's one backend
// belongs to the window tests.

TEST(MainThreadDeathTest, AnotherThreadReachingTheBackendAborts) {
    EXPECT_DEATH(
        {
            set_render_thread();
            rl_install(Point{800, 600});
            std::thread([] { rl().trans("x"); }).join();
        },
        "main_thread.cpp:[0-9]+: assertion `left == right` failed.*\n  left: [0-9]+\n right: [0-9]+");
}

TEST(MainThreadDeathTest, NoOwnerThreadAborts) {
    // No set_render_thread call comes first, so the missing owner is reported before the missing
    // backend.
    EXPECT_DEATH(rl(), "assertion failed: RL_THREAD.is_some\\(\\)");
}

TEST(MainThreadDeathTest, NoBackendWritesInvalidRlAndExits1) {
    EXPECT_EXIT(
        {
            test::capture_log("invalid_rl");
            set_render_thread();
            rl();
        },
        ::testing::ExitedWithCode(1), "");
    // The child wrote this log; the parent can check it only through the file.
    EXPECT_NE(test::read_file(test::log_file("invalid_rl")).find("ERROR client::renderer] Invalid RL"),
              std::string::npos);
}

TEST(MainThread, IdIsCachedPerThread) {
    const auto main_id = current_thread_id();
    EXPECT_EQ(main_id, std::this_thread::get_id());
    std::thread::id other;
    // The join makes it safe to read the id written by the other thread.
    std::thread([&] { other = current_thread_id(); }).join();
    EXPECT_NE(other, main_id);
}

}  // namespace
}  // namespace quillfen
