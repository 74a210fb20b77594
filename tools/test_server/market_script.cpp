/*
 * Makes up market pages by arithmetic alone, so equal arguments yield equal lots and nothing is
 * stored between requests. build_market_reply reads the wanted page from the request, picks its
 * size, and has market_page fill it from the world's goods before encoding and compressing the
 * list.
 */
#include "market_script.hpp"

#include <string>  // ids and names

#include "misbehaviour.hpp"
#include "wire/codec.hpp"

namespace quillfen::test_server {

namespace {

constexpr std::size_t kDefaultLastPage = 7;
constexpr std::size_t kSellers = 3;

// The goods a page cycles through: every listed card, then every item.
std::vector<MarketEntry> goods_of(const Catalogue& world) {
    std::vector<MarketEntry> goods;
    for (const Card& card : world.cards) {
        if (card.is_listed)
            goods.push_back(MarketEntry{market_entry::Card{card.id, card.rarity}});
    }
    for (const CraftItem& item : world.items)
        goods.push_back(MarketEntry{market_entry::Item{item.ty}});
    return goods;
}

}  // namespace

std::vector<MarketLot> market_page(const Catalogue& world, std::uint64_t page, std::size_t count) {
    const std::vector<MarketEntry> goods = goods_of(world);
    std::vector<MarketLot> lots;
    // An empty world gives an empty page; the modulo below would otherwise divide by zero.
    if (goods.empty())
        return lots;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string seller = std::to_string(i % kSellers);
        // In the default world (7 listed cards, 3 items) lot 7 of page 1 is sulfur at 10 x 8 +
        // 1000 = 1080, 3 units, from Seller 1.
        lots.push_back(MarketLot{Id{"lot-" + std::to_string(page) + "-" + std::to_string(i)},
                                 goods[i % goods.size()],
                                 static_cast<std::int64_t>(10 * (i + 1) + 1000 * page), i % 5 + 1,
                                 "Seller " + seller, Id{"seller-" + seller}, 0});
    }
    return lots;
}

std::optional<Packet> build_market_reply(std::string_view name, const nlohmann::json& params,
                                         const ReplyContext& context) {
    if (name != "MarketResponseCompressed" || !params.contains("full_pages"))
        return std::nullopt;
    const std::uint64_t full_pages = params.at("full_pages").get<std::uint64_t>();
    const std::size_t last_page = params.value("last_page", kDefaultLastPage);
    // Null for a search or when there is no request; such replies count as page 0 but take the
    // short size.
    const auto* asked = context.request ? std::get_if<packet::MarketRequest>(context.request) : nullptr;
    const std::uint64_t page = asked ? asked->filter.page : 0;
    const std::size_t count = asked && page < full_pages ? kFullMarketPage : last_page;
    return Packet{packet::MarketResponseCompressed{
        zlib_compress(wire::encode(market_page(context.catalogue, page, count)))}};
}

}  // namespace quillfen::test_server
