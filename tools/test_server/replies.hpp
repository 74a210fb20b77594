// replies: the packets a scenario sends by name, built from the served world.
//
// A scenario writes {"send": "ResponseOnlineCount", "count": 7}: the name selects the
// packet, the other members are its parameters, and what they leave out comes from the
// catalogue, the bundle or the request being answered (a Pong repeats the Ping's time,
// an upgrade success names the requested card). Names with their parameters:
//   Pong {time}                      ResponseOnlineCount {count}
//   InitResponse {assets: "auto" | true | false, crc}   ("auto": no bundle when the
//                                    InitRequest already names the bundle's checksum)
//   HandshakeResponse {pid, key}     HandshakeRequestError {text}
//   ServerSettings {admin}           OnUpdatePlayerProfile {gold}
//   InventoryOnUpdate, InventoryOnUpdateCompressed {deck_size}   (the deck cut to that
//                                    many copies)              LeaderBoardResponse
//   MarketResponseCompressed {full_pages, last_page}  (paged: market_script.hpp)
//                                    MarketSellOk {lot}      MarketError {error}
//   ResponseUpgradeCardSuccess {card, from, to}          ResponseUpgradeCardChance {chance}
//   GameFound {id, bid_timeout}      ServerTitleMessage {kind, text}
//   ServerSystemMessage {kind}       InventoryOnAddCard / InventoryOnRemoveCard {card, rarity, count}
//   InventoryOnAddItem / InventoryOnRemoveItem {item, count}
//   GameStateMutation {answer}, Chat (echo)   the match's answers (match_script.hpp)
// Any other variant name sends that packet with every member default-valued (meant for
// the variants without payload, such as GameSearching or MarketBuyOk).
#pragma once

#include <cstdint>      // the checksum
#include <string>       // errors
#include <string_view>  // names
#include <variant>      // packet or error

#include <nlohmann/json.hpp>  // parameters

#include "catalogue.hpp"
#include "messages/packet.hpp"
#include "model/assets_file.hpp"

namespace quillfen::test_server {

// What a reply is built from.
struct ReplyContext {
    const Catalogue& catalogue;
    const AssetsFile& bundle;
    std::uint32_t bundle_crc = 0;
    const Packet* request = nullptr;  // the packet being answered, when there is one
};

// The named packet, or why it cannot be built (unknown name, a parameter of a wrong type).
std::variant<Packet, std::string> build_reply(std::string_view name, const nlohmann::json& params,
                                              const ReplyContext& context);

}  // namespace quillfen::test_server
