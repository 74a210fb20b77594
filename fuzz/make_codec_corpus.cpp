// make_codec_corpus: writes the seeds of the bincode, player_inventory and market_lots fuzz
// targets into fuzz/corpus/<target>/. Not part of the build; run it by hand from the
// repository root after a build:
//   c++ -std=c++20 -Icommon/src fuzz/make_codec_corpus.cpp build/common/libquillfen_common.a -lfmt -lz
//   ./a.out
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/player_inventory.hpp"
#include "model/market_lot.hpp"
#include "protocol/bincode.hpp"

namespace {

using namespace quillfen;

// Stores one seed as a file holding exactly the given bytes, under a directory named after its
// fuzz target. The path is relative, so the working directory decides where the corpus lands.
// Binary mode keeps newline bytes from being translated on platforms that do so, and a rerun
// replaces a seed of the same name.
void write(const std::string& target, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto dir = std::filesystem::path{"fuzz/corpus"} / target;
    std::filesystem::create_directories(dir);
    std::ofstream out{dir / name, std::ios::binary};
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A frame's body: the frame without its 8-byte header.
std::vector<std::uint8_t> body(const std::vector<Packet>& packets) {
    const auto frame = protocol::BinCode{}.encode(packets);
    // An empty packet list still gets a header, so skipping 8 bytes holds for the "empty" seed
    // too.
    return {frame.begin() + 8, frame.end()};
}

// Starts from the placeholder and fills in kinds, effect, trigger and recipe, so that card seeds
// carry nested values.
Card card(const char* key, Rarity rarity) {
    Card c = Card::placeholder();
    c.id = key;
    c.attack = 4;
    c.rarity = rarity;
    c.kinds = {CardKind::Orc, CardKind::Hero};
    c.effect = CardEffect{card_effect::BuffAttackSameKind{2}};
    c.trigger = EffectTrigger::OnPlay;
    c.recipe = Recipe{{{"ash", 2}}};
    return c;
}

}  // namespace

int main() {
    using namespace packet;
    write("bincode", "ping", body({Ping{5}}));
    write("bincode", "empty", body({}));
    write("bincode", "handshake", body({HandshakeRequest{{Id{"p1"}, LoginKey{"key"}, std::string{"Ann"}}}}));
    // Two packets of different types share one body, giving the fuzzer a list longer than one.
    write("bincode", "chat_and_bid",
          body({Chat{Id{"g"}, {Id{"p1"}, 1000, "hi"}}, GamePlayerPlaceBid{{Id{"g"}, 40}}}));
    // One packet holds two mutations; the -1 puts a negative number in the seed.
    write("bincode", "mutations",
          body({GameStateMutation{{GameMutation{mutation::NewBank{-1}},
                                   GameMutation{mutation::SpawnCard{Id{"n"}, card("imp", Rarity::Rare),
                                                                    Location{location::Hand{Id{"p1"}}},
                                                                    Location{location::Void{}}}}}}}));
    write("bincode", "settings",
          body({ServerSettings{{{card("imp", Rarity::Normal), card("orc", Rarity::Epic)},
                                {CraftItem{"ash", Tier{1}, std::nullopt}},
                                true}}}));

    PlayerInventory inventory;
    inventory.id = "p1";
    inventory.is_fresh = true;
    inventory.updated = 1700000000;
    // Encoded directly, without body(), because this target decodes a bare PlayerInventory. It
    // must be written before the maps below are filled.
    write("player_inventory", "empty", wire::encode(inventory));
    inventory.deck.map[{"imp", Rarity::Rare}] = 2;
    // Keys pair an id with a rarity, so the rare and the legendary imp are separate entries.
    inventory.cards.map[{"orc", Rarity::Normal}] = 30;
    inventory.cards.map[{"imp", Rarity::Legendary}] = 1;
    const CraftItemStack ash{CraftItem{"ash", Tier{1}, Recipe{{{"dust", 3}}}}, 4};
    inventory.items.vec = {ash};
    // Repeats the count of 4 from the stack above; change both together.
    inventory.items.map = {{"ash", 4}};
    write("player_inventory", "filled", wire::encode(inventory));

    MarketLot lot;
    lot.id = Id{"lot1"};
    lot.entry = MarketEntry{market_entry::Card{"imp", Rarity::Epic}};
    lot.price = 500;
    lot.q = 2;
    lot.seller_name = "Ann";
    lot.seller_id = Id{"p1"};
    // Copied once the shared fields are set, so the two lots differ only in their entry, a card
    // and an item.
    MarketLot item = lot;
    item.entry = MarketEntry{market_entry::Item{"ash"}};
    write("market_lots", "empty", wire::encode(std::vector<MarketLot>{}));
    write("market_lots", "two_lots", wire::encode(std::vector<MarketLot>{lot, item}));
    return 0;
}
