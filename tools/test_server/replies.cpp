/*
 * Builds the packet a scenario names, filling its fields from the step's parameters first and
 * otherwise from the client's request, the catalogue or a fixed default. build_reply is the entry:
 * it offers the name to the match builder, then the market builder, and then to build, which
 * compares names one by one and ends with a default-valued packet. Problems on the way are thrown
 * as exceptions, and build_reply turns them into the text alternative of its result.
 */
#include "replies.hpp"

#include <algorithm>  // min
#include <chrono>     // the default ping time
#include <stdexcept>  // parameter errors

#include "market_script.hpp"
#include "match_script.hpp"
#include "misbehaviour.hpp"
#include "packet_names.hpp"
#include "wire/codec.hpp"

namespace quillfen::test_server {

namespace {

using nlohmann::json;

// The enumeration value named by the parameter (its variant name), or the fallback.
template <typename E>
E enum_param(const json& params, const char* key, E fallback) {
    if (!params.contains(key))
        return fallback;
    const std::string text = params.at(key).get<std::string>();
    // E{} only selects the overload for this enumeration. A name's position is cast straight back
    // to the value, so the names must stand in value order, starting at 0 without gaps.
    const auto names = wire_enum_names(E{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text)
            return static_cast<E>(i);
    }
    throw std::invalid_argument("unknown value \"" + text + "\" for " + key);
}

template <typename P>
const P* request_as(const ReplyContext& context) {
    // Null both when no request led to this reply and when the request is of another type, so
    // callers need a fallback for either case.
    return context.request ? std::get_if<P>(context.request) : nullptr;
}

Rarity next_rarity(Rarity r) {
    // Legendary is the top and stays as it is; the step by one relies on the rarities being
    // consecutive values.
    return r == Rarity::Legendary ? r : static_cast<Rarity>(static_cast<int>(r) + 1);
}

// The world's inventory; with "deck_size" its deck keeps only that many copies, taken
// from its first entries (a number above the deck's own count is an error).
PlayerInventory served_inventory(const Catalogue& w, const json& p) {
    // Works on a copy, so cutting the deck leaves the catalogue whole for later replies.
    PlayerInventory inventory = w.inventory;
    if (!p.contains("deck_size"))
        return inventory;
    const json& size = p.at("deck_size");
    // The sign is tested before the conversion below, which would turn -1 into a huge count.
    // Fractions and strings fail the integer test.
    if (!size.is_number_integer() || (!size.is_number_unsigned() && size.get<std::int64_t>() < 0))
        throw std::invalid_argument("deck_size must be a count of cards");
    std::uint64_t keep = size.get<std::uint64_t>();
    if (keep > card_count(inventory.deck))
        throw std::invalid_argument("deck_size is larger than the deck's " +
                                    std::to_string(card_count(inventory.deck)) + " cards");
    // Entries are kept in map order until the count runs out. With copies 3, 2, 4 and deck_size 4,
    // the first keeps 3, the second is cut to 1 and the third is erased; deck_size 0 erases all.
    for (auto it = inventory.deck.map.begin(); it != inventory.deck.map.end();) {
        if (keep == 0) {
            // erase returns the next entry, so this branch must not advance the iterator again.
            it = inventory.deck.map.erase(it);
            continue;
        }
        it->second = std::min(it->second, keep);
        keep -= it->second;
        ++it;
    }
    return inventory;
}

Packet build(std::string_view name, const json& p, const ReplyContext& c) {
    using namespace packet;
    const Catalogue& w = c.catalogue;
    if (name == "Pong") {
        const auto* ping = request_as<Ping>(c);
        const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
        // The time comes from the parameter, else from the Ping being answered, else from the
        // server's clock in milliseconds.
        return Pong{p.value("time", ping ? ping->time : now)};
    }
    if (name == "ResponseOnlineCount")
        return ResponseOnlineCount{p.value("count", w.online)};
    if (name == "InitResponse") {
        InitResponseMessage m;
        m.assets_crc = p.value("crc", c.bundle_crc);
        // A boolean forces the bundle in or out. With another value, such as the default "auto",
        // it is left out only if the client's InitRequest already carries the same checksum;
        // without such a request it is sent.
        const json assets = p.value("assets", json("auto"));
        bool send = true;
        if (assets.is_boolean()) {
            send = assets.get<bool>();
        } else if (const auto* init = request_as<InitRequest>(c)) {
            // Compares with the checksum being announced, so a "crc" parameter that differs from
            // the client's also makes the bundle go out.
            send = init->message.assets_crc != m.assets_crc;
        }
        if (send)
            m.assets = c.bundle;
        return InitResponse{std::move(m)};
    }
    if (name == "HandshakeResponse") {
        return HandshakeResponse{Id{p.value("pid", w.profile.id.text)},
                                 LoginKey{p.value("key", w.profile.key.reveal())}};
    }
    if (name == "HandshakeRequestError")
        return HandshakeRequestError{p.value("text", std::string("Wrong player id or key"))};
    if (name == "ServerSettings")
        return ServerSettings{ServerSettingsMessage{w.cards, w.items, p.value("admin", false)}};
    if (name == "OnUpdatePlayerProfile") {
        // The gold parameter changes this copy only; a later reply without it shows the
        // catalogue's amount again.
        PlayerProfile profile = w.profile;
        profile.gold = p.value("gold", profile.gold);
        return OnUpdatePlayerProfile{std::move(profile)};
    }
    if (name == "InventoryOnUpdate")
        return InventoryOnUpdate{served_inventory(w, p)};
    // Encodes the same inventory as the plain reply before compressing it, so deck_size works for
    // both forms.
    if (name == "InventoryOnUpdateCompressed")
        return InventoryOnUpdateCompressed{zlib_compress(wire::encode(served_inventory(w, p)))};
    if (name == "LeaderBoardResponse")
        return LeaderBoardResponse{w.leaders};
    if (name == "MarketResponseCompressed")
        return MarketResponseCompressed{zlib_compress(wire::encode(w.market))};
    if (name == "MarketSellOk")
        return MarketSellOk{Id{p.value("lot", std::string("lot_new"))}};
    // Both names are qualified because a packet and an enumeration are called MarketError, and the
    // using directive above makes the bare name ambiguous.
    if (name == "MarketError")
        return packet::MarketError{enum_param(p, "error", quillfen::MarketError::GeneralError)};
    if (name == "ResponseUpgradeCardSuccess") {
        const auto* up = request_as<RequestUpgradeCard>(c);
        // A "from" parameter wins over the request's rarity, and the default for "to" is derived
        // from the result. Overriding "from" alone therefore moves both ends.
        const Rarity from = enum_param(p, "from", up ? up->rarity : Rarity::Normal);
        return ResponseUpgradeCardSuccess{p.value("card", up ? up->card : std::string("fire_imp")), from,
                                          enum_param(p, "to", next_rarity(from))};
    }
    if (name == "ResponseUpgradeCardChance")
        return ResponseUpgradeCardChance{p.value("chance", 0.5f)};
    if (name == "GameFound") {
        GameFoundMessage m;
        m.id = Id{p.value("id", std::string("match1"))};
        m.profiles[w.profile.id] = w.profile.public_;
        // The id is the same text as kRivalId in match_script.hpp; the two have to stay equal for
        // the scripted match to refer to this profile.
        m.profiles[Id{"rival"}] = PlayerPublicProfile{Id{"rival"}, "Rival", 1150, 20, 9, 11};
        m.bid_timeout = p.value("bid_timeout", std::int64_t{30});
        return GameFound{std::move(m)};
    }
    if (name == "ServerTitleMessage") {
        return ServerTitleMessage{enum_param(p, "kind", ServerMessageType::Info),
                                  p.value("text", std::string("Welcome"))};
    }
    if (name == "ServerSystemMessage")
        return ServerSystemMessage{enum_param(p, "kind", ServerSystemMessageKind::NotEnoughGold)};
    if (name == "InventoryOnAddCard" || name == "InventoryOnRemoveCard") {
        const std::string card = p.value("card", std::string("fire_imp"));
        const Rarity rarity = enum_param(p, "rarity", Rarity::Normal);
        const std::uint64_t count = p.value("count", std::uint64_t{1});
        if (name == "InventoryOnAddCard")
            return InventoryOnAddCard{card, rarity, count};
        return InventoryOnRemoveCard{card, rarity, count};
    }
    if (name == "InventoryOnAddItem" || name == "InventoryOnRemoveItem") {
        const std::string item = p.value("item", std::string("sulfur"));
        const std::uint64_t count = p.value("count", std::uint64_t{1});
        if (name == "InventoryOnAddItem")
            return InventoryOnAddItem{item, count};
        return InventoryOnRemoveItem{item, count};
    }
    // Packets without a branch above are still accepted by name, but go out with default values
    // and their parameters ignored. packet_tag returns only tags below the table size, so
    // default_packet has a value to dereference.
    const auto tag = packet_tag(name);
    if (!tag)
        throw std::invalid_argument("unknown packet \"" + std::string(name) + "\"");
    return *default_packet(*tag);
}

}  // namespace

std::variant<Packet, std::string> build_reply(std::string_view name, const nlohmann::json& params,
                                              const ReplyContext& context) {
    try {
        // Parameters that are not an object, such as null, count as none given, because value()
        // throws on them.
        const json& p = params.is_object() ? params : json::object();
        // The match and market builders come first, so a packet they return takes precedence over
        // a branch in build for the same name.
        if (auto match = build_match_reply(name, p, context))
            return std::move(*match);
        if (auto market = build_market_reply(name, p, context))
            return std::move(*market);
        return build(name, p, context);
    } catch (const std::exception& e) {
        // The packet name goes in front to show which reply failed: deck_size -1 gives
        // "InventoryOnUpdate: deck_size must be a count of cards". Wrongly typed JSON parameters
        // end here too.
        return std::string(name) + ": " + e.what();
    }
}

}  // namespace quillfen::test_server
