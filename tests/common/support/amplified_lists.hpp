// amplified_lists: inputs whose lists are small on the wire and large in memory (a frame
// of DestroyCard mutations, a catalogue of Cards, an inventory's craft items, market lots),
// each with a count that lies (far more elements than the bytes hold) or a true count of
// enough elements to pass the decoder's memory budget. The decode-memory unit test and
// the fuzz targets run them and check that the process stays small.
#pragma once

#include <cstdint>   // bytes and counts
#include <optional>  // decode errors
#include <string>    // case names
#include <vector>    // byte lists

#include "game/player_inventory.hpp"
#include "messages/packet.hpp"
#include "model/market_lot.hpp"
#include "protocol/bincode.hpp"
#include "wire/codec.hpp"

namespace quillfen::test {

using ByteList = std::vector<std::uint8_t>;

// What an input is decoded as.
enum class AmplifiedAs { FrameBody, Inventory, MarketLots };

struct AmplifiedInput {
    std::string name;
    AmplifiedAs as;
    ByteList bytes;
};

// The most bytes a process running these inputs may hold at any time (the client's bound,
// under the sanitizers too).
inline constexpr std::uint64_t kAmplifiedPeakLimit = std::uint64_t{512} << 20;

namespace detail {

// A count, then `copies` times the element's encoding.
template <typename T>
ByteList repeated_list(const T& element, std::uint64_t count, std::size_t copies) {
    ByteList out = wire::encode(count);
    const ByteList one = wire::encode(element);
    out.reserve(out.size() + one.size() * copies);
    for (std::size_t i = 0; i < copies; ++i)
        out.insert(out.end(), one.begin(), one.end());
    return out;
}

// A frame body holding one packet: its tag, the list, then the fields after the list.
inline ByteList one_packet_body(const Packet& empty_list_packet, const ByteList& list) {
    const ByteList empty = wire::encode(empty_list_packet);
    // The tag (below 251: one byte), the list's count 0, then the fields after it.
    ByteList packet{empty[0]};
    packet.insert(packet.end(), list.begin(), list.end());
    packet.insert(packet.end(), empty.begin() + 2, empty.end());
    ByteList body(16, 0);
    const std::uint64_t size = packet.size();
    body[7] = 1;
    for (int i = 0; i < 8; ++i)
        body[8 + i] = static_cast<std::uint8_t>(size >> (56 - 8 * i));
    body.insert(body.end(), packet.begin(), packet.end());
    return body;
}

template <typename T>
ByteList list_of(const T& element, bool lying, std::size_t bytes) {
    const std::size_t copies = bytes / wire::encode(element).size();
    return repeated_list(element, lying ? (std::uint64_t{1} << 40) : copies, copies);
}

}  // namespace detail

// Builds every input of about `bytes` bytes in turn, the lying counts first, and hands it
// to f; only one input is held at a time.
template <typename F>
void for_each_amplified(std::size_t bytes, F&& f) {
    const GameMutation destroy{mutation::DestroyCard{Id{""}}};
    const Card card{};
    const CraftItemStack stack{};
    const MarketLot lot{};
    for (const bool lying : {true, false}) {
        const std::string count = lying ? " with a lying count" : " with a true count";
        f(AmplifiedInput{"DestroyCard mutations" + count, AmplifiedAs::FrameBody,
                         detail::one_packet_body(Packet{packet::GameStateMutation{}},
                                                 detail::list_of(destroy, lying, bytes))});
        f(AmplifiedInput{
            "catalogue cards" + count, AmplifiedAs::FrameBody,
            detail::one_packet_body(Packet{packet::ServerSettings{}}, detail::list_of(card, lying, bytes))});
        PlayerInventory inventory;
        ByteList inv = wire::encode(inventory.id);
        for (const ByteList& part : {wire::encode(inventory.deck), wire::encode(inventory.cards),
                                     detail::list_of(stack, lying, bytes), wire::encode(inventory.items.map),
                                     wire::encode(inventory.is_fresh), wire::encode(inventory.updated)})
            inv.insert(inv.end(), part.begin(), part.end());
        f(AmplifiedInput{"inventory craft items" + count, AmplifiedAs::Inventory, std::move(inv)});
        f(AmplifiedInput{"market lots" + count, AmplifiedAs::MarketLots, detail::list_of(lot, lying, bytes)});
    }
}

// Decodes the input as what it is: the decode's result, or its error.
inline std::optional<wire::WireError> decode_amplified(const AmplifiedInput& input) {
    switch (input.as) {
        case AmplifiedAs::FrameBody: {
            auto packets = protocol::BinCode::decode_body(input.bytes);
            return packets ? std::nullopt : std::optional{packets.error()};
        }
        case AmplifiedAs::Inventory: {
            auto inventory = protocol::ToVec<PlayerInventory>::from_vec(input.bytes);
            return inventory ? std::nullopt : std::optional{inventory.error()};
        }
        case AmplifiedAs::MarketLots: {
            auto lots = protocol::ToVec<std::vector<MarketLot>>::from_vec(input.bytes);
            return lots ? std::nullopt : std::optional{lots.error()};
        }
    }
    return std::nullopt;
}

}  // namespace quillfen::test
