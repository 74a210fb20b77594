// packet: the one message type between client and server, in both directions.
//
// A tagged variant of 64 alternatives, one struct per tag (tag = index = wire tag, an
// unsigned 32-bit variable-length integer, below 64). On the wire a packet is its tag and
// then its payload members in order; an alternative without payload is its tag alone.
// Every alternative is a plain value: copies are deep. Text form: the alternative's name,
// and its payload members in parentheses: Ping(5), GameSurrender. A login key never
// appears in a text form (HandshakeRequest and HandshakeResponse print a marker).
// Tags 0 to 63 are fixed by the server; decoding 64 or more fails with UnexpectedVariant
// naming "Packet".
#pragma once

#include <cstdint>  // payload numbers
#include <string>   // payload texts
#include <tuple>    // leader board rows
#include <utility>  // item pairs
#include <variant>  // the variant
#include <vector>   // payload lists

#include "game/game_result.hpp"
#include "game/player_inventory.hpp"
#include "messages/chat_message.hpp"
#include "messages/game_found_message.hpp"
#include "messages/game_messages.hpp"
#include "messages/game_mutation.hpp"
#include "messages/game_round_messages.hpp"
#include "messages/handshake_message.hpp"
#include "messages/incoming_card.hpp"
#include "messages/init_request_message.hpp"
#include "messages/init_response_message.hpp"
#include "messages/market_messages.hpp"
#include "messages/server_messages.hpp"
#include "messages/server_settings_message.hpp"
#include "model/id.hpp"
#include "model/login_key.hpp"
#include "model/market_error.hpp"
#include "model/player_profile.hpp"
#include "model/rarity.hpp"
#include "wire/codec.hpp"  // the packet codec declaration
#include "wire/fields.hpp"
#include "wire/text_form.hpp"  // the packet text form declaration

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures: one alternative per tag
//----------------------------------------------------------------------------------

namespace packet {

// Tag 0. Administrators: generate cards.
struct AdminGenCards {
    std::uint64_t count = 0;
    bool operator==(const AdminGenCards&) const = default;
    QUILLFEN_TUPLE_FIELDS(AdminGenCards, count)
};

// Tag 1. Administrators: generate gold.
struct AdminGenGold {
    std::uint64_t amount = 0;
    bool operator==(const AdminGenGold&) const = default;
    QUILLFEN_TUPLE_FIELDS(AdminGenGold, amount)
};

// Tag 2. UTC milliseconds; answered by Pong.
struct Ping {
    std::int64_t time = 0;
    bool operator==(const Ping&) const = default;
    QUILLFEN_TUPLE_FIELDS(Ping, time)
};

// Tag 3. The time of the Ping it answers.
struct Pong {
    std::int64_t time = 0;
    bool operator==(const Pong&) const = default;
    QUILLFEN_TUPLE_FIELDS(Pong, time)
};

// Tag 4.
struct RequestOnlineCount {
    bool operator==(const RequestOnlineCount&) const = default;
    QUILLFEN_UNIT(RequestOnlineCount)
};

// Tag 5. Players online.
struct ResponseOnlineCount {
    std::uint64_t count = 0;
    bool operator==(const ResponseOnlineCount&) const = default;
    QUILLFEN_TUPLE_FIELDS(ResponseOnlineCount, count)
};

// Tag 6. First packet of every connection.
struct InitRequest {
    InitRequestMessage message;
    bool operator==(const InitRequest&) const = default;
    QUILLFEN_TUPLE_FIELDS(InitRequest, message)
};

// Tag 7.
struct InitResponse {
    InitResponseMessage message;
    bool operator==(const InitResponse&) const = default;
    QUILLFEN_TUPLE_FIELDS(InitResponse, message)
};

// Tag 8. Second packet of every connection.
struct HandshakeRequest {
    HandshakeMessage message;
    bool operator==(const HandshakeRequest&) const = default;
    QUILLFEN_TUPLE_FIELDS(HandshakeRequest, message)
};

// Tag 9.
struct HandshakeAuthRequired {
    bool operator==(const HandshakeAuthRequired&) const = default;
    QUILLFEN_UNIT(HandshakeAuthRequired)
};

// Tag 10. Shown in the login window.
struct HandshakeRequestError {
    std::string reason;
    bool operator==(const HandshakeRequestError&) const = default;
    QUILLFEN_TUPLE_FIELDS(HandshakeRequestError, reason)
};

// Tag 11. The player's id and login key.
struct HandshakeResponse {
    Id pid;
    LoginKey key;
    bool operator==(const HandshakeResponse&) const = default;
    QUILLFEN_TUPLE_FIELDS(HandshakeResponse, pid, key)
};

// Tag 12.
struct ServerSettings {
    ServerSettingsMessage settings;
    bool operator==(const ServerSettings&) const = default;
    QUILLFEN_TUPLE_FIELDS(ServerSettings, settings)
};

// Tag 13.
struct GameCancelSearch {
    bool operator==(const GameCancelSearch&) const = default;
    QUILLFEN_UNIT(GameCancelSearch)
};

// Tag 14.
struct GameRequest {
    bool operator==(const GameRequest&) const = default;
    QUILLFEN_UNIT(GameRequest)
};

// Tag 15.
struct GameRandomRequest {
    bool operator==(const GameRandomRequest&) const = default;
    QUILLFEN_UNIT(GameRandomRequest)
};

// Tag 16. The bot's difficulty.
struct GameRandomBotRequest {
    Rarity difficulty = Rarity::Normal;
    bool operator==(const GameRandomBotRequest&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameRandomBotRequest, difficulty)
};

// Tag 17. The bot's difficulty.
struct GameBotRequest {
    Rarity difficulty = Rarity::Normal;
    bool operator==(const GameBotRequest&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameBotRequest, difficulty)
};

// Tag 18.
struct GameEnemyPlacedBid {
    bool operator==(const GameEnemyPlacedBid&) const = default;
    QUILLFEN_UNIT(GameEnemyPlacedBid)
};

// Tag 19.
struct GameRoundEnd {
    GameResult result;
    bool operator==(const GameRoundEnd&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameRoundEnd, result)
};

// Tag 20.
struct GameRoundStart {
    GameRoundStartMessage message;
    bool operator==(const GameRoundStart&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameRoundStart, message)
};

// Tag 21.
struct GameFound {
    GameFoundMessage message;
    bool operator==(const GameFound&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameFound, message)
};

// Tag 22.
struct GamePlayerPlaceBid {
    GamePlayerBidMessage message;
    bool operator==(const GamePlayerPlaceBid&) const = default;
    QUILLFEN_TUPLE_FIELDS(GamePlayerPlaceBid, message)
};

// Tag 23.
struct GameStarted {
    GameStartedMessage message;
    bool operator==(const GameStarted&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameStarted, message)
};

// Tag 24.
struct GameSearching {
    bool operator==(const GameSearching&) const = default;
    QUILLFEN_UNIT(GameSearching)
};

// Tag 25.
struct GameFinished {
    GameFinishedMessage message;
    bool operator==(const GameFinished&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameFinished, message)
};

// Tag 26.
struct GameNextTurn {
    GameNextTurnMessage message;
    bool operator==(const GameNextTurn&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameNextTurn, message)
};

// Tag 27. The match and the card played.
struct GamePlayCard {
    Id game;
    IncomingCard card;
    bool operator==(const GamePlayCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(GamePlayCard, game, card)
};

// Tag 28. The match.
struct GamePlayPass {
    Id game;
    bool operator==(const GamePlayPass&) const = default;
    QUILLFEN_TUPLE_FIELDS(GamePlayPass, game)
};

// Tag 29. The player who passed.
struct GamePlayerPassed {
    Id player;
    bool operator==(const GamePlayerPassed&) const = default;
    QUILLFEN_TUPLE_FIELDS(GamePlayerPassed, player)
};

// Tag 30. Applied in order.
struct GameStateMutation {
    std::vector<GameMutation> mutations;
    bool operator==(const GameStateMutation&) const = default;
    QUILLFEN_TUPLE_FIELDS(GameStateMutation, mutations)
};

// Tag 31.
struct GameSurrender {
    bool operator==(const GameSurrender&) const = default;
    QUILLFEN_UNIT(GameSurrender)
};

// Tag 32. A zlib stream of an encoded PlayerInventory.
struct InventoryOnUpdateCompressed {
    std::vector<std::uint8_t> zlib;
    bool operator==(const InventoryOnUpdateCompressed&) const = default;
    QUILLFEN_TUPLE_FIELDS(InventoryOnUpdateCompressed, zlib)
};

// Tag 33.
struct InventoryOnUpdate {
    PlayerInventory inventory;
    bool operator==(const InventoryOnUpdate&) const = default;
    QUILLFEN_TUPLE_FIELDS(InventoryOnUpdate, inventory)
};

// Tag 34. Card key, rarity, count.
struct InventoryOnAddCard {
    std::string card;
    Rarity rarity = Rarity::Normal;
    std::uint64_t count = 0;
    bool operator==(const InventoryOnAddCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(InventoryOnAddCard, card, rarity, count)
};

// Tag 35. Card key, rarity, count.
struct InventoryOnRemoveCard {
    std::string card;
    Rarity rarity = Rarity::Normal;
    std::uint64_t count = 0;
    bool operator==(const InventoryOnRemoveCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(InventoryOnRemoveCard, card, rarity, count)
};

// Tag 36. Item id, count.
struct InventoryOnAddItem {
    std::string item;
    std::uint64_t count = 0;
    bool operator==(const InventoryOnAddItem&) const = default;
    QUILLFEN_TUPLE_FIELDS(InventoryOnAddItem, item, count)
};

// Tag 37. Item id, count.
struct InventoryOnRemoveItem {
    std::string item;
    std::uint64_t count = 0;
    bool operator==(const InventoryOnRemoveItem&) const = default;
    QUILLFEN_TUPLE_FIELDS(InventoryOnRemoveItem, item, count)
};

// Tag 38. (item id, count) pairs.
struct InventoryOnRemoveItems {
    std::vector<std::pair<std::string, std::uint64_t>> items;
    bool operator==(const InventoryOnRemoveItems&) const = default;
    QUILLFEN_TUPLE_FIELDS(InventoryOnRemoveItems, items)
};

// Tag 39.
struct OnUpdatePlayerProfile {
    PlayerProfile profile;
    bool operator==(const OnUpdatePlayerProfile&) const = default;
    QUILLFEN_TUPLE_FIELDS(OnUpdatePlayerProfile, profile)
};

// Tag 40. A title notice.
struct ServerTitleMessage {
    ServerMessageType kind = ServerMessageType::Danger;
    std::string text;
    bool operator==(const ServerTitleMessage&) const = default;
    QUILLFEN_TUPLE_FIELDS(ServerTitleMessage, kind, text)
};

// Tag 41.
struct ServerSystemMessage {
    ServerSystemMessageKind kind = ServerSystemMessageKind::VersionMismatch;
    bool operator==(const ServerSystemMessage&) const = default;
    QUILLFEN_TUPLE_FIELDS(ServerSystemMessage, kind)
};

// Tag 42.
struct AddDeckCardRequest {
    bool operator==(const AddDeckCardRequest&) const = default;
    QUILLFEN_UNIT(AddDeckCardRequest)
};

// Tag 43.
struct RemoveDeckCardRequest {
    bool operator==(const RemoveDeckCardRequest&) const = default;
    QUILLFEN_UNIT(RemoveDeckCardRequest)
};

// Tag 44.
struct LeaderBoardRequest {
    bool operator==(const LeaderBoardRequest&) const = default;
    QUILLFEN_UNIT(LeaderBoardRequest)
};

// Tag 45. (place from 0, name, value) rows.
struct LeaderBoardResponse {
    std::vector<std::tuple<std::uint64_t, std::string, std::int64_t>> rows;
    bool operator==(const LeaderBoardResponse&) const = default;
    QUILLFEN_TUPLE_FIELDS(LeaderBoardResponse, rows)
};

// Tag 46.
struct MarketRequest {
    MarketFilter filter;
    bool operator==(const MarketRequest&) const = default;
    QUILLFEN_TUPLE_FIELDS(MarketRequest, filter)
};

// Tag 47.
struct MarketSearchRequest {
    std::string text;
    bool operator==(const MarketSearchRequest&) const = default;
    QUILLFEN_TUPLE_FIELDS(MarketSearchRequest, text)
};

// Tag 48. A zlib stream of an encoded list of MarketLot.
struct MarketResponseCompressed {
    std::vector<std::uint8_t> zlib;
    bool operator==(const MarketResponseCompressed&) const = default;
    QUILLFEN_TUPLE_FIELDS(MarketResponseCompressed, zlib)
};

// Tag 49. The filter, the lot's seller, the lot.
struct MarketBuy {
    MarketFilter filter;
    Id seller;
    Id lot;
    bool operator==(const MarketBuy&) const = default;
    QUILLFEN_TUPLE_FIELDS(MarketBuy, filter, seller, lot)
};

// Tag 50.
struct MarketSell {
    SellRequestMessage request;
    bool operator==(const MarketSell&) const = default;
    QUILLFEN_TUPLE_FIELDS(MarketSell, request)
};

// Tag 51.
struct MarketBuyOk {
    bool operator==(const MarketBuyOk&) const = default;
    QUILLFEN_UNIT(MarketBuyOk)
};

// Tag 52.
struct MarketSellOk {
    Id lot;
    bool operator==(const MarketSellOk&) const = default;
    QUILLFEN_TUPLE_FIELDS(MarketSellOk, lot)
};

// Tag 53.
struct MarketError {
    quillfen::MarketError error = quillfen::MarketError::NoGold;
    bool operator==(const MarketError&) const = default;
    QUILLFEN_TUPLE_FIELDS(MarketError, error)
};

// Tag 54. Card key, rarity.
struct RequestInventoryCardToDeck {
    std::string card;
    Rarity rarity = Rarity::Normal;
    bool operator==(const RequestInventoryCardToDeck&) const = default;
    QUILLFEN_TUPLE_FIELDS(RequestInventoryCardToDeck, card, rarity)
};

// Tag 55. Card key, rarity.
struct RequestInventoryCardToBackpack {
    std::string card;
    Rarity rarity = Rarity::Normal;
    bool operator==(const RequestInventoryCardToBackpack&) const = default;
    QUILLFEN_TUPLE_FIELDS(RequestInventoryCardToBackpack, card, rarity)
};

// Tag 56. Card key.
struct RequestCardCraft {
    std::string card;
    bool operator==(const RequestCardCraft&) const = default;
    QUILLFEN_TUPLE_FIELDS(RequestCardCraft, card)
};

// Tag 57. Card key, rarity, amount.
struct RequestUpgradeCard {
    std::string card;
    Rarity rarity = Rarity::Normal;
    std::int64_t amount = 0;
    bool operator==(const RequestUpgradeCard&) const = default;
    QUILLFEN_TUPLE_FIELDS(RequestUpgradeCard, card, rarity, amount)
};

// Tag 58. Card key, rarity before, rarity after.
struct ResponseUpgradeCardSuccess {
    std::string card;
    Rarity from = Rarity::Normal;
    Rarity to = Rarity::Normal;
    bool operator==(const ResponseUpgradeCardSuccess&) const = default;
    QUILLFEN_TUPLE_FIELDS(ResponseUpgradeCardSuccess, card, from, to)
};

// Tag 59.
struct ResponseUpgradeCardFail {
    bool operator==(const ResponseUpgradeCardFail&) const = default;
    QUILLFEN_UNIT(ResponseUpgradeCardFail)
};

// Tag 60. Card key, rarity, amount.
struct RequestUpgradeCardChance {
    std::string card;
    Rarity rarity = Rarity::Normal;
    std::int64_t amount = 0;
    bool operator==(const RequestUpgradeCardChance&) const = default;
    QUILLFEN_TUPLE_FIELDS(RequestUpgradeCardChance, card, rarity, amount)
};

// Tag 61. The success chance.
struct ResponseUpgradeCardChance {
    float chance = 0;
    bool operator==(const ResponseUpgradeCardChance&) const = default;
    QUILLFEN_TUPLE_FIELDS(ResponseUpgradeCardChance, chance)
};

// Tag 62.
struct InventoryClearDeck {
    bool operator==(const InventoryClearDeck&) const = default;
    QUILLFEN_UNIT(InventoryClearDeck)
};

// Tag 63. The match and the line.
struct Chat {
    Id game;
    ChatMessage message;
    bool operator==(const Chat&) const = default;
    QUILLFEN_TUPLE_FIELDS(Chat, game, message)
};

}  // namespace packet

struct Packet
    : std::variant<
          packet::AdminGenCards, packet::AdminGenGold, packet::Ping, packet::Pong, packet::RequestOnlineCount,
          packet::ResponseOnlineCount, packet::InitRequest, packet::InitResponse, packet::HandshakeRequest,
          packet::HandshakeAuthRequired, packet::HandshakeRequestError, packet::HandshakeResponse,
          packet::ServerSettings, packet::GameCancelSearch, packet::GameRequest, packet::GameRandomRequest,
          packet::GameRandomBotRequest, packet::GameBotRequest, packet::GameEnemyPlacedBid,
          packet::GameRoundEnd, packet::GameRoundStart, packet::GameFound, packet::GamePlayerPlaceBid,
          packet::GameStarted, packet::GameSearching, packet::GameFinished, packet::GameNextTurn,
          packet::GamePlayCard, packet::GamePlayPass, packet::GamePlayerPassed, packet::GameStateMutation,
          packet::GameSurrender, packet::InventoryOnUpdateCompressed, packet::InventoryOnUpdate,
          packet::InventoryOnAddCard, packet::InventoryOnRemoveCard, packet::InventoryOnAddItem,
          packet::InventoryOnRemoveItem, packet::InventoryOnRemoveItems, packet::OnUpdatePlayerProfile,
          packet::ServerTitleMessage, packet::ServerSystemMessage, packet::AddDeckCardRequest,
          packet::RemoveDeckCardRequest, packet::LeaderBoardRequest, packet::LeaderBoardResponse,
          packet::MarketRequest, packet::MarketSearchRequest, packet::MarketResponseCompressed,
          packet::MarketBuy, packet::MarketSell, packet::MarketBuyOk, packet::MarketSellOk,
          packet::MarketError, packet::RequestInventoryCardToDeck, packet::RequestInventoryCardToBackpack,
          packet::RequestCardCraft, packet::RequestUpgradeCard, packet::ResponseUpgradeCardSuccess,
          packet::ResponseUpgradeCardFail, packet::RequestUpgradeCardChance,
          packet::ResponseUpgradeCardChance, packet::InventoryClearDeck, packet::Chat> {
    QUILLFEN_VARIANT(Packet)
};

// The number of alternatives, one past the highest tag.
inline constexpr std::size_t kPacketTagCount = std::variant_size_v<Packet::wire_variant>;
static_assert(kPacketTagCount == 64);

}  // namespace quillfen

// The packet's codec and text form are compiled once, in packet.cpp.
QUILLFEN_WIRE_EXTERN(quillfen::Packet)
QUILLFEN_TEXT_EXTERN(quillfen::Packet)
