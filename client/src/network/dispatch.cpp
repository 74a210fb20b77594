// dispatch: NetworkManager::on_server_message, what every packet from the server does.
// One visitor, one case per packet kind handled in place; the match packets (a listed set)
// are moved onto the match's inbox while a match is on (GameFound starts one), and any
// other kind is logged and dropped. What belongs
// to a scene goes to its inbox (core/scene_inboxes), found by type. Runs on the connector
// thread only, one packet at a time; lock order as in core/app/app.hpp (state before
// inventory and events; the inventory inbox's upgrade card before App's inventory). Data
// from the server never stops the client: a payload that does not inflate or decode, or
// names a card or item the catalogue does not hold, is logged and skipped.
#include <algorithm>    // stable_sort
#include <limits>       // saturation
#include <memory>       // shared profile
#include <string>       // texts
#include <type_traits>  // kind lists
#include <utility>      // move
#include <variant>      // visiting packets
#include <vector>       // copies

#include "cards/render_craft_item.hpp"
#include "core/app/app.hpp"
#include "core/app/app_event.hpp"
#include "core/app/notice.hpp"
#include "core/files/assets_cache.hpp"
#include "core/files/local_config.hpp"
#include "core/scene_inboxes.hpp"
#include "lib/log.hpp"
#include "network/connector.hpp"
#include "network/inflate.hpp"
#include "network/network_manager.hpp"
#include "protocol/bincode.hpp"
#include "toolkit/animation.hpp"
#include "wire/wire_error.hpp"

namespace quillfen {

namespace {

constexpr std::string_view kTarget = kNetworkTarget;

template <typename P, typename... Kinds>
constexpr bool is_one_of = (std::is_same_v<P, Kinds> || ...);

// now - then, held inside the i64 range whatever the server sent.
std::int64_t saturating_elapsed(std::int64_t now, std::int64_t then) {
    std::int64_t out = 0;
    if (__builtin_sub_overflow(now, then, &out))
        return then < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return out;
}

// Inflates and decodes a compressed payload; nothing and an error record naming the packet on
// failure. The stream is given back once inflated, and the decode's budget is what a frame's
// budget leaves after the inflated bytes, so one packet costs one frame's budget in all.
template <typename T>
std::optional<T> unpack(std::string_view packet_name, std::vector<std::uint8_t> zlib) {
    net::InflateResult inflated = net::inflate_zlib(zlib);
    std::vector<std::uint8_t>{}.swap(zlib);
    if (const auto* error = std::get_if<std::string>(&inflated)) {
        log::error(kTarget, "{}: payload does not inflate: {}", packet_name, *error);
        return std::nullopt;
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(inflated);
    std::size_t budget = wire::kDecodeMemoryLimit - std::min(bytes.size(), wire::kDecodeMemoryLimit);
    auto decoded = wire::decode<T>(bytes, budget);
    if (!decoded) {
        log::error(kTarget, "{}: payload does not decode: {}", packet_name, wire::to_text(decoded.error()));
        return std::nullopt;
    }
    return std::move(decoded).value();
}

// Answers the server sends that the client does not act upon.
template <typename P>
constexpr bool kAnsweredWithoutEffect = is_one_of<P, packet::GameSearching, packet::MarketSellOk>;

void push_event(App& app, AppEvent event) {
    app.events.lock()->push_back(std::move(event));
}

void push_sound(App& app, float volume, std::string name) {
    push_event(app, app_event::Sound{.name = std::move(name), .volume = volume});
}

struct Dispatcher {
    NetworkManager& network;
    App& app;
    Packet& packet;  // the packet being visited, for the handlers that pass it on whole

    void operator()(const packet::Pong& p) const {
        network.ping.store(saturating_elapsed(utc_millis(), p.time), std::memory_order_relaxed);
    }

    void operator()(const packet::ResponseOnlineCount& p) const {
        app.alter_state([&](GlobalState& s) { s.online_count = p.count; });
    }

    void operator()(const packet::InitResponse& p) const {
        if (p.message.assets) {
            log::debug(kAppTarget, "Server assets crc {}", p.message.assets_crc);
            save_assets_cache(*p.message.assets, p.message.assets_crc, app.files.assets);
        } else if (read_assets_crc(app.files.assets) == 0) {
            // Nothing to load: ask again on a new connection, with checksum 0.
            log::error(kTarget, "InitResponse without assets, and no assets cache here: reconnecting");
            invalidate_assets_cache(app.files.assets);
            network.drop_connection();
            return;
        }
        app.alter_state([](GlobalState& s) {
            s.loaded_stages.insert(kStageInitResponse);
            s.load_assets = true;
        });
    }

    void operator()(const packet::HandshakeAuthRequired&) const {
        app.set_app_state(app_state::AuthRequired{});
    }

    void operator()(const packet::HandshakeRequestError& p) const {
        app.alter_state([&](GlobalState& s) { s.handshake_error = p.reason; });
    }

    void operator()(const packet::HandshakeResponse& p) const {
        network.send(packet::RequestOnlineCount{});
        app.alter_state([&](GlobalState& s) { s.player_id = p.pid.text; });
        auto config = app.local_config.lock();
        config->pid = p.pid.text;
        config->key = p.key;
        // Logs "Write local cfg" or the failure itself; the values stay in memory either way.
        write_local_config(*config, app.files.config);
    }

    void operator()(packet::ServerSettings& p) const {
        ServerSettingsMessage& settings = p.settings;
        app.is_admin.store(settings.is_admin, std::memory_order_relaxed);
        const std::size_t count = settings.cards.size();
        std::vector<Card> cards = std::move(settings.cards);
        std::stable_sort(cards.begin(), cards.end(),
                         [](const Card& a, const Card& b) { return a.id < b.id; });
        for (Card& card : cards) {
            std::string id = card.id;
            app.catalogue.insert(id, std::move(card));
            log::debug(kAppTarget, "Got {}", id);
        }
        for (CraftItem& item : settings.craft_items) {
            std::string ty = item.ty;
            app.craft_items.insert(std::move(ty), RenderCraftItem{std::move(item), 0});
        }
        app.alter_state([](GlobalState& s) { s.loaded_stages.insert(kStageServerSettings); });
        log::debug(kAppTarget, "Got {} cards", count);
    }

    void operator()(packet::InventoryOnUpdateCompressed& p) const {
        if (auto inventory = unpack<PlayerInventory>("InventoryOnUpdateCompressed", std::move(p.zlib)))
            app.set_inventory(std::move(*inventory));
    }

    void operator()(packet::InventoryOnUpdate& p) const { app.set_inventory(std::move(p.inventory)); }

    void operator()(const packet::InventoryOnAddCard& p) const {
        if (!app.catalogue.find(p.card)) {
            log::warn(kTarget, "InventoryOnAddCard: card \"{}\" is not in the catalogue: skipped", p.card);
            return;
        }
        if (const auto view = app.inventory.lock();
            view->has_value() && (*view)->copies() >= kMaxInventoryCopies)
            return;  // the frame would refuse it (and says so once)
        push_event(app, app_event::CardAdded{.key = p.card, .rarity = p.rarity});
    }

    void operator()(const packet::InventoryOnRemoveCard& p) const {
        auto view = app.inventory.lock();
        if (!view->has_value())
            return;
        (*view)->cards.remove_by_type(p.card, p.rarity);
        (*view)->cards_changed();
    }

    void operator()(const packet::InventoryOnAddItem& p) const {
        if (!app.craft_items.find(p.item)) {
            log::warn(kTarget, "InventoryOnAddItem: item \"{}\" is not listed: skipped", p.item);
            return;
        }
        push_event(app, app_event::ItemAdded{.id = p.item, .count = p.count});
    }

    void operator()(const packet::InventoryOnRemoveItem& p) const { app.remove_items({{p.item, p.count}}); }

    void operator()(const packet::InventoryOnRemoveItems& p) const { app.remove_items(p.items); }

    void operator()(const packet::OnUpdatePlayerProfile& p) const {
        std::shared_ptr<const PlayerProfile> fresh = std::make_shared<const PlayerProfile>(p.profile);
        app.profile.lock()->swap(fresh);
        // The profile held before is released here, after the lock.
    }

    void operator()(const packet::ServerTitleMessage& p) const {
        app.notices.lock()->push_back(Notice{.kind = p.kind, .text = p.text});
    }

    void operator()(const packet::ServerSystemMessage& p) const {
        const std::string text = get_trans(p.kind);
        switch (p.kind) {
            case ServerSystemMessageKind::VersionMismatch:
            case ServerSystemMessageKind::UnableToConnect:
                app.alter_state([&](GlobalState& s) {
                    s.app_state = app_state::SystemError{};
                    push_event(app, app_event::ShowLoader{.text = text});
                });
                if (p.kind == ServerSystemMessageKind::VersionMismatch)
                    network.reconnect.store(false, std::memory_order_relaxed);
                break;
            case ServerSystemMessageKind::DeckInvalid:
            case ServerSystemMessageKind::NoGoldForPvp:
                app.alter_state([&](GlobalState& s) { s.error = text; });
                app.set_main_menu();
                break;
            case ServerSystemMessageKind::NotEnoughGold:
                app.alter_state([&](GlobalState& s) { s.error = text; });
                break;
        }
    }

    void operator()(const packet::LeaderBoardResponse& p) const {
        std::vector<LeaderRow> rows(p.rows.begin(), p.rows.end());
        app.leaders.lock()->swap(rows);
    }

    void operator()(packet::MarketResponseCompressed& p) const {
        auto lots = unpack<std::vector<MarketLot>>("MarketResponseCompressed", std::move(p.zlib));
        if (!lots)
            return;
        auto market = network.services->get<MarketInbox>();
        auto goods = market->goods.lock();
        goods->swap(*lots);
        market->pages.fetch_add(1, std::memory_order_relaxed);
    }

    void operator()(const packet::MarketBuyOk&) const { push_sound(app, 1.0f, "gui_buy"); }

    void operator()(const packet::MarketError& p) const {
        auto market = network.services->get<MarketInbox>();
        market->error.assign(p.error);
    }

    // An upgrade answer counts only while its window is open: a late one changes nothing.
    // The card is changed under the inbox's lock alone; the deck after it is let go (lock
    // order in core/app/app.hpp).
    void operator()(const packet::ResponseUpgradeCardSuccess& p) const {
        auto scene = network.services->get<InventoryInbox>();
        bool upgraded = false;
        {
            auto held = scene->upgrade_card.lock();
            if (!held->has_value()) {
                log::debug(kTarget, "ResponseUpgradeCardSuccess after its window closed: dropped");
                return;
            }
            RenderCard& card = **held;
            upgraded = card.card.id == p.card && card.card.rarity == p.from;
            if (upgraded) {
                card.card.rarity = p.to;
                card.animation = Animation::default_bubble();
            } else {
                log::warn(kTarget,
                          "ResponseUpgradeCardSuccess for \"{}\" is not about the card being upgraded",
                          p.card);
            }
        }
        push_sound(app, 1.5f, "gui_levelup");
        scene->upgrade_amount.assign(0);
        scene->upgrade_chance.assign(0.0f);
        if (!upgraded)
            return;
        auto view = app.inventory.lock();
        if (!view->has_value())
            return;
        auto& deck = (*view)->deck;
        for (auto& [id, entry] : deck.map) {
            if (entry.card.id == p.card && entry.card.rarity == p.from) {
                entry.card.rarity = p.to;
                break;
            }
        }
        deck.rebuild();
    }

    void operator()(const packet::ResponseUpgradeCardFail&) const {
        auto scene = network.services->get<InventoryInbox>();
        if (!scene->upgrade_card.lock()->has_value()) {
            log::debug(kTarget, "ResponseUpgradeCardFail after its window closed: dropped");
            return;
        }
        push_sound(app, 0.3f, "gui_fail");
        scene->upgrade_amount.assign(0);
        scene->upgrade_chance.assign(0.0f);
    }

    void operator()(const packet::ResponseUpgradeCardChance& p) const {
        auto scene = network.services->get<InventoryInbox>();
        if (!scene->upgrade_card.lock()->has_value()) {
            log::debug(kTarget, "ResponseUpgradeCardChance after its window closed: dropped");
            return;
        }
        scene->upgrade_chance.assign(p.chance);
    }

    // The match packets go to the match, which applies them on the main thread; every other
    // kind is dropped here, so the inbox holds only what the match reads.
    template <typename P>
    void operator()(const P&) const {
        if constexpr (kAppliedByMatch<P>) {
            if constexpr (!std::is_same_v<P, packet::GameFound>) {
                // Nothing waits for a match that is not on: the next GameFound starts afresh.
                if (!is_state<app_state::Pvp>(app.state.lock()->app_state)) {
                    log::warn(kTarget, "{} for no current match: dropped", P::wire_name);
                    return;
                }
            }
            auto match = network.services->get<MatchInbox>();
            // GameFound waits in the inbox before the state says Pvp, so the match's first
            // update after the switch starts the new match. The whole packet moves on; nothing
            // here reads it afterwards.
            match->push(std::move(packet));
            if constexpr (std::is_same_v<P, packet::GameFound>)
                app.set_app_state(app_state::Pvp{});
        } else if constexpr (kAnsweredWithoutEffect<P>) {
            log::debug(kTarget, "{} needs nothing: dropped", P::wire_name);
        } else {
            log::warn(kTarget, "{} is not a packet the server sends: dropped", P::wire_name);
        }
    }
};

}  // namespace

void NetworkManager::on_server_message(Packet packet) {
    auto app = services->get<App>();
    std::visit(Dispatcher{*this, *app, packet}, static_cast<Packet::wire_variant&>(packet));
}

}  // namespace quillfen
