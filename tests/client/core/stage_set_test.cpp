#include "core/app/stage_set.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillfen {
namespace {

// Any u8 is a stage; members come back smallest first, and a set compares by its members.
TEST(StageSet, HoldsAnyByteAndWalksItsMembersInOrder) {
    StageSet stages{3, 255, 0, 3};
    EXPECT_EQ(stages.size(), 3u);
    EXPECT_TRUE(stages.contains(255));
    EXPECT_FALSE(stages.contains(1));
    stages.erase(0);
    stages.insert(64);
    std::vector<std::uint8_t> walked;
    stages.for_each([&](std::uint8_t s) { walked.push_back(s); });
    EXPECT_EQ(walked, (std::vector<std::uint8_t>{3, 64, 255}));
    EXPECT_EQ(stages, (StageSet{255, 64, 3}));
    EXPECT_NE(stages, StageSet{});
    EXPECT_TRUE(StageSet{}.empty());
}

}  // namespace
}  // namespace quillfen
