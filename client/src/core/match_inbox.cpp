#include <algorithm>    // min
#include <atomic>       // the count of dropped packets
#include <deque>        // what a new match drops
#include <string_view>  // the log target
#include <type_traits>  // decay_t
#include <utility>      // move
#include <variant>      // kinds

#include "core/scene_inboxes.hpp"
#include "lib/log.hpp"     // dropped packets
#include "wire/codec.hpp"  // a packet's size

namespace quillfen {

namespace {

constexpr std::string_view kTarget = "client::scene::pvp";

// Packets dropped from a full queue so far; a record goes out at 1, 2, 4, 8, ... of them.
std::atomic<std::uint64_t> g_dropped{0};

}  // namespace

bool MatchInbox::applies(const Packet& packet) {
    return std::visit([](const auto& p) { return kAppliedByMatch<std::decay_t<decltype(p)>>; },
                      static_cast<const Packet::wire_variant&>(packet));
}

void MatchInbox::push(Packet packet) {
    if (!applies(packet))
        return;
    const std::size_t size = wire::encoded_size(packet);
    if (size > kMatchQueueBytes) {
        log::warn(kTarget, "Match packet of {} bytes is over the queue's bound ({} bytes): dropped", size,
                  kMatchQueueBytes);
        return;
    }
    std::deque<Packet> dropped;
    auto held = queue.lock();
    if (held->empty() || std::holds_alternative<packet::GameFound>(packet)) {
        held->swap(dropped);
        bytes_ = 0;
    }
    while (!held->empty() && (held->size() >= kMatchQueueLimit || size > kMatchQueueBytes - bytes_)) {
        bytes_ -= std::min(bytes_, wire::encoded_size(held->front()));
        held->pop_front();
        const std::uint64_t n = g_dropped.fetch_add(1, std::memory_order_relaxed) + 1;
        if ((n & (n - 1)) == 0)
            log::warn(kTarget, "Match queue full ({} packets, {} bytes): the oldest dropped, {} so far",
                      held->size() + 1, bytes_, n);
    }
    bytes_ += size;
    held->push_back(std::move(packet));
}

}  // namespace quillfen
