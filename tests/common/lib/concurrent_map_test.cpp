/*
 * Exercises ConcurrentMap from one thread, where insert and erase hand back the previous value or
 * nullopt, and then from eight threads that write at once.
 */
#include "lib/concurrent_map.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace quillfen {
namespace {

TEST(ConcurrentMap, InsertFindEraseHandBackOldValues) {
    // Five shards are asked for and eight are made, the next power of two.
    ConcurrentMap<std::string, int> map{5};
    EXPECT_EQ(map.shard_count(), 8u);
    EXPECT_EQ(map.insert("a", 1), std::nullopt);
    EXPECT_EQ(map.insert("b", 2), std::nullopt);
    EXPECT_EQ(map.insert("a", 3), 1) << "the replaced value comes back";
    EXPECT_EQ(map.find("a"), 3);
    EXPECT_EQ(map.find("c"), std::nullopt);
    EXPECT_TRUE(map.contains("b"));
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.erase("b"), 2);
    EXPECT_EQ(map.erase("b"), std::nullopt);
    EXPECT_FALSE(map.contains("b"));
}

TEST(ConcurrentMap, WritersOnDistinctKeysLoseNothing) {
    ConcurrentMap<int, int> map;
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        writers.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
                map.insert(t * 2000 + i, i);
        });
    }
    for (auto& w : writers)
        w.join();
    // Thread t owns keys t * 2000 to t * 2000 + 1999, so the blocks never overlap; key 6017 is
    // thread 3's, with value 17.
    EXPECT_EQ(map.size(), 16000u);
    std::map<int, int> seen;
    map.for_each([&](int k, int v) { seen[k] = v; });
    ASSERT_EQ(seen.size(), 16000u);
    EXPECT_EQ(seen[3 * 2000 + 17], 17);
}

}  // namespace
}  // namespace quillfen
