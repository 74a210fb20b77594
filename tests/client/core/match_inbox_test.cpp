// The match inbox's bound in bytes: the oldest packets go first when a burst of large
// ones would pass it, and a packet larger than the whole bound is never held.
#include <gtest/gtest.h>

#include <string>

#include "core/scene_inboxes.hpp"
#include "core/scratch_dir.hpp"
#include "wire/codec.hpp"

namespace quillfen {
namespace {

Packet chat_of(std::size_t size, std::int64_t ts) {
    return packet::Chat{Id{"g"}, ChatMessage{Id{"p"}, ts, std::string(size, 'c')}};
}

TEST(MatchInboxBytes, KeepsTheNewestPacketsInsideTheBoundAndNeverOneOverIt) {
    testing::ScratchDir dir;
    MatchInbox inbox;
    constexpr std::size_t kEach = kMatchQueueBytes / 4;  // four packets' overhead passes the bound
    for (std::int64_t i = 0; i < 10; ++i)
        inbox.push(chat_of(kEach, i));
    {
        const auto queue = inbox.queue.lock();
        std::size_t bytes = 0;
        for (const Packet& p : *queue)
            bytes += wire::encoded_size(p);
        EXPECT_LE(bytes, kMatchQueueBytes);
        ASSERT_EQ(queue->size(), 3u);
        EXPECT_EQ(std::get<packet::Chat>(queue->front()).message.ts, 7);
        EXPECT_EQ(std::get<packet::Chat>(queue->back()).message.ts, 9);
    }
    EXPECT_NE(dir.records().find("Match queue full ("), std::string::npos);

    inbox.push(chat_of(kMatchQueueBytes, 10));
    EXPECT_EQ(inbox.queue.lock()->size(), 3u) << "a packet over the whole bound displaces nothing";
    EXPECT_NE(dir.records().find("is over the queue's bound"), std::string::npos);

    // Drained by the scene, the queue holds the next burst whole again.
    inbox.queue.lock()->clear();
    for (std::int64_t i = 0; i < 3; ++i)
        inbox.push(chat_of(kEach, i));
    EXPECT_EQ(inbox.queue.lock()->size(), 3u);
}

}  // namespace
}  // namespace quillfen
