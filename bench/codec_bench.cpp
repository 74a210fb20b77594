// codec_bench: encoding and decoding throughput of the two largest records on the wire,
// the server settings with a catalogue of 1,000 cards and an inventory of 500 entries,
// as values and as whole frames. Reported as bytes per second of encoded data.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/player_inventory.hpp"
#include "protocol/bincode.hpp"

namespace {

using namespace quillfen;

// The fields depend on i alone, so every run encodes the same catalogue. For i = 7: attack 3 + 0 =
// 3, attack_bonus 1, debuff 2, rarity 3, tier 2, and, being odd, the placeholder's name is kept.
Card catalogue_card(int i) {
    Card c = Card::placeholder();
    c.id = "card_key_" + std::to_string(i);
    c.attack = 3 + i % 7;
    c.attack_bonus = i % 3;
    c.debuff = i % 5;
    c.rarity = static_cast<Rarity>(i % 4);
    if (i % 2 == 0)
        c.name = "Card Name " + std::to_string(i);
    c.effect = CardEffect{card_effect::BuffAttackSameKind{2}};
    c.trigger = EffectTrigger::OnPlay;
    c.tier = Tier{static_cast<std::int16_t>(i % 5)};
    c.kinds = {CardKind::Orc, CardKind::Magical};
    c.recipe = Recipe{{{"ash", 2}, {"sulfur", 1}}};
    c.is_listed = true;
    return c;
}

Packet settings_packet() {
    ServerSettingsMessage settings;
    for (int i = 0; i < 1000; ++i)
        settings.cards.push_back(catalogue_card(i));
    for (int i = 0; i < 40; ++i)
        settings.craft_items.push_back(CraftItem{"item_" + std::to_string(i), Tier{1}, std::nullopt});
    settings.is_admin = false;
    return packet::ServerSettings{std::move(settings)};
}

PlayerInventory inventory_of(int entries) {
    PlayerInventory inv;
    inv.id = "player_one";
    for (int i = 0; i < entries; ++i) {
        // Four entries in a row share a key and differ in rarity, so no pair repeats and the map
        // really reaches the requested size: i = 5 gives card_key_1 with rarity 1, and 500 entries
        // use 125 keys.
        const auto key = "card_key_" + std::to_string(i / 4);
        inv.cards.map[{key, static_cast<Rarity>(i % 4)}] = 1 + i % 9;
        // The deck repeats the first 32 pairs, card_key_0 to card_key_7 in four rarities, so it
        // holds nothing the collection lacks.
        if (i < 32)
            inv.deck.map[{key, static_cast<Rarity>(i % 4)}] = 1;
    }
    for (int i = 0; i < 20; ++i) {
        const std::string id = "item_" + std::to_string(i);
        // Each item goes into both vec and map with the same count, 5, keeping the two in
        // agreement.
        inv.items.vec.push_back(CraftItemStack{CraftItem{id, Tier{1}, std::nullopt}, 5});
        inv.items.map[id] = 5;
    }
    inv.updated = 1700000000;
    return inv;
}

template <typename T>
void encode_value(benchmark::State& state, const T& value) {
    // Measured once, outside the timed loop: the value is constant, so one size serves every
    // iteration.
    const std::size_t size = wire::encoded_size(value);
    for (auto _ : state) {
        auto bytes = wire::encode(value);
        // Without this the compiler could drop the encoding, whose result is otherwise unused.
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

template <typename T>
void decode_value(benchmark::State& state, const T& value) {
    // Encoded before the loop, so only decoding is timed.
    const auto bytes = wire::encode(value);
    for (auto _ : state) {
        auto back = protocol::ToVec<T>::from_vec(bytes);
        if (!back.ok())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(&back);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_EncodeServerSettings(benchmark::State& state) {
    encode_value(state, settings_packet());
}
void BM_DecodeServerSettings(benchmark::State& state) {
    // The temporary packet is built before decode_value starts and lives until it returns, so its
    // construction stays out of the timing.
    decode_value(state, settings_packet());
}
void BM_EncodeInventory(benchmark::State& state) {
    encode_value(state, inventory_of(500));
}
void BM_DecodeInventory(benchmark::State& state) {
    decode_value(state, inventory_of(500));
}

// Whole frames: the packet codec around the value encoding (logging off).
void BM_FrameEncodeServerSettings(benchmark::State& state) {
    const std::vector<Packet> packets{settings_packet()};
    const protocol::BinCode codec;
    // Kept outside the loop because each frame is destroyed with its iteration, while the byte
    // total is computed afterwards.
    std::size_t size = 0;
    for (auto _ : state) {
        auto frame = codec.encode(packets);
        size = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
void BM_FrameDecodeServerSettings(benchmark::State& state) {
    const protocol::BinCode codec;
    const auto frame = codec.encode(std::vector<Packet>{settings_packet()});
    // decode takes the frame without its first 8 bytes, and the throughput below leaves them out
    // too. body only views frame, which must outlive it.
    const std::span body = std::span{frame}.subspan(8);
    for (auto _ : state) {
        auto packets = codec.decode(body);
        benchmark::DoNotOptimize(packets.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

BENCHMARK(BM_EncodeServerSettings);
BENCHMARK(BM_DecodeServerSettings);
BENCHMARK(BM_EncodeInventory);
BENCHMARK(BM_DecodeInventory);
BENCHMARK(BM_FrameEncodeServerSettings);
BENCHMARK(BM_FrameDecodeServerSettings);

}  // namespace
