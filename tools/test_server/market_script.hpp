// market_script: pages of market lots made up on demand, for the client's end-to-end tests
// of the market.
//
// A reply {"send": "MarketResponseCompressed", "full_pages": 1, "last_page": 7} answers the
// request it replies to with a page of its own: a MarketRequest for a page below
// "full_pages" gets a full page of 100 lots, any later page and every MarketSearchRequest
// gets "last_page" lots (default 7). Lots alternate between the world's listed cards and
// its items; lot i of page p is "lot-p-i", priced 10 x (i + 1) + 1000 x p, of (i % 5) + 1
// units, sold by "Seller k" (id "seller-k", k = i % 3). Without "full_pages" the reply is
// the catalogue's own market, as replies.hpp builds it.
#pragma once

#include <cstdint>      // pages and counts
#include <optional>     // replies this module does not build
#include <string_view>  // reply names
#include <vector>       // lots

#include <nlohmann/json.hpp>  // parameters

#include "catalogue.hpp"
#include "messages/packet.hpp"
#include "replies.hpp"

namespace quillfen::test_server {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The lots of a full page: the client offers "next" only after one.
inline constexpr std::size_t kFullMarketPage = 100;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The count lots of page number page, made from the world's cards and items.
std::vector<MarketLot> market_page(const Catalogue& world, std::uint64_t page, std::size_t count);

// A paged MarketResponseCompressed (with "full_pages"); none for every other reply.
std::optional<Packet> build_market_reply(std::string_view name, const nlohmann::json& params,
                                         const ReplyContext& context);

}  // namespace quillfen::test_server
