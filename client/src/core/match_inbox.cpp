#include <atomic>       // the count of dropped packets
#include <string_view>  // the log target
#include <type_traits>  // decay_t
#include <utility>      // move
#include <variant>      // kinds

#include "core/scene_inboxes.hpp"
#include "lib/log.hpp"  // dropped packets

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
    auto held = queue.lock();
    if (held->size() >= kMatchQueueLimit) {
        held->pop_front();
        const std::uint64_t n = g_dropped.fetch_add(1, std::memory_order_relaxed) + 1;
        if ((n & (n - 1)) == 0)
            log::warn(kTarget, "Match queue full ({} packets): the oldest dropped, {} so far",
                      kMatchQueueLimit, n);
    }
    held->push_back(std::move(packet));
}

}  // namespace quillfen
