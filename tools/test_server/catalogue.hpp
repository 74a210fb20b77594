// catalogue: the game world the test server serves: card catalogue, craft items, the
// player's profile and inventory, the leader board and the market's offers.
//
// The default world covers what the client's screens distinguish: cards of every rarity,
// with and without effects, a Hero card, listed and unlisted cards, the "Penalty" card,
// craft items and recipes for cards and items, and a deck of exactly 32 cards.
#pragma once

#include <cstdint>  // counts
#include <string>   // names
#include <tuple>    // leader board rows
#include <vector>   // lists

#include "game/player_inventory.hpp"
#include "model/card.hpp"
#include "model/craft_item.hpp"
#include "model/market_lot.hpp"
#include "model/player_profile.hpp"

namespace quillfen::test_server {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One leader board row: (place from 0, player name, value).
using LeaderRow = std::tuple<std::uint64_t, std::string, std::int64_t>;

struct Catalogue {
    std::vector<Card> cards;
    std::vector<CraftItem> items;
    PlayerProfile profile;
    PlayerInventory inventory;
    std::vector<LeaderRow> leaders;
    std::vector<MarketLot> market;
    std::uint64_t online = 0;
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The default world (player "tester", key "tester-key", 32-card deck).
Catalogue default_catalogue();

// The default world with `extra` more listed cards, as a real server's catalogue grows:
// "bulk_<n>" named "Bulk card <n>", two kinds each, tiers 1 to 3, some with effects.
Catalogue large_catalogue(std::size_t extra);

// The number of cards in a card collection, counting copies.
std::uint64_t card_count(const InventoryCardCollection& cards);

}  // namespace quillfen::test_server
