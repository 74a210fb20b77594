// What every packet kind from the server does to the client's state, as a table: one
// packet, one set-up, the changes it must make (and, for the faulty ones, the changes
// it must not make); then the kinds that go to the match scene's queue and those dropped.
#include <gtest/gtest.h>

#include <sys/stat.h>  // the mode of "cfg"
#include <cstdlib>     // leaving a deadlocked test
#include <functional>
#include <future>  // the deadlock limit
#include <limits>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "client_services.hpp"
#include "core/scene_inboxes.hpp"
#include "loopback_server.hpp"
#include "network/connector.hpp"
#include "network/socket_io.hpp"
#include "wire/codec.hpp"
#include "zlib_bytes.hpp"

namespace quillfen {
namespace {

using testing::ClientServices;

// Only the id is set, so the rarity keeps its default, which the deck checks further down count as
// Normal, and the attack keeps its own until a case changes it.
Card card_of(std::string key) {
    Card c;
    c.id = std::move(key);
    return c;
}

// Tier 1 and no third value; the cases tell items apart by id alone.
CraftItem item_of(std::string id) {
    return CraftItem{std::move(id), Tier{1}, std::nullopt};
}

// An inventory of three "knight" Normal copies and one "gem" stack of 5.
PlayerInventory sample_inventory() {
    PlayerInventory inv;
    inv.id = "inv";
    // The player's inventory counts copies under an (id, rarity) key: one map entry with the value
    // 3, not three entries. The client's view of it is laid out differently, see knights().
    inv.cards.map[{"knight", Rarity::Normal}] = 3;
    inv.items.add(CraftItemStack{item_of("gem"), 5});
    return inv;
}

// Copies the queue while the lock is held and gives the lock up on return, so a check can walk the
// events and call back into the app without holding it.
std::vector<AppEvent> events(App& app) {
    const auto q = app.events.lock();
    return {q->begin(), q->end()};
}

// Looks through the whole queue, so other events around the sound do not matter. Cases that allow
// exactly one event check the size of events() themselves.
bool has_sound(App& app, const std::string& name, float volume) {
    for (const AppEvent& e : events(app)) {
        // The volume is compared exactly. That works because both sides come from the same
        // literal, such as 1.5f, with no arithmetic in between.
        if (const auto* s = std::get_if<app_event::Sound>(&e); s && s->name == name && s->volume == volume)
            return true;
    }
    return false;
}

// Sets up the catalogue (knight, dragon), the craft item "gem", a profile and the inventory.
void with_inventory(ClientServices& s) {
    s.app->catalogue.insert("knight", card_of("knight"));
    // Known to the catalogue but not owned, so a case can add a card that resolves, while "ghost"
    // is in neither place.
    s.app->catalogue.insert("dragon", card_of("dragon"));
    s.app->craft_items.insert("gem", RenderCraftItem{item_of("gem"), 0});
    s.app->profile.assign(std::make_shared<const PlayerProfile>());
    s.app->set_inventory(sample_inventory());
}

// In the client's view each copy has a map entry of its own, so the map's size is the number of
// copies: 3 after with_inventory, 2 once one is removed. It counts cards of any id, which is right
// only while the sample owns nothing but knights. Without an inventory it gives 0.
std::size_t knights(ClientServices& s) {
    const auto view = s.app->inventory.lock();
    return view->has_value() ? (*view)->cards.map.size() : 0;
}

// The upgrade window holds a knight of `rarity`; the deck holds two Normal knights.
void upgrading(ClientServices& s, Rarity rarity) {
    with_inventory(s);
    {
        // The inner block ends the inventory lock before the upgrade fields below are touched, so
        // the set-up never holds both.
        auto view = s.app->inventory.lock();
        (*view)->deck.add(Id{"d1"}, RenderCard{Id{"d1"}, card_of("knight")});
        (*view)->deck.add(Id{"d2"}, RenderCard{Id{"d2"}, card_of("knight")});
    }
    Card held = card_of("knight");
    // Only the held card takes the rarity asked for; the deck copies stay Normal. With Epic the
    // two therefore disagree, which one of the cases relies on.
    held.rarity = rarity;
    auto scene = s.services->get<InventoryInbox>();
    scene->upgrade_card.assign(RenderCard{Id{"u"}, held});
    // Neither 40 nor 0.5 is zero, so a reset to 0 shows up in upgrade_reset, and an unwanted reset
    // shows up in upgrade_untouched. The literals there must follow these.
    scene->upgrade_amount.assign(40);
    scene->upgrade_chance.assign(0.5f);
}

// A multiset ignores the order of the deck but keeps duplicates, so {Normal, Rare} says that
// exactly one of two copies changed without saying which.
std::multiset<Rarity> deck_rarities(ClientServices& s) {
    std::multiset<Rarity> out;
    // Kept in a named variable because the loop below runs over a member of it and needs it alive
    // until the last pass.
    const auto inventory = s.app->inventory.snapshot();
    for (const RenderCard& c : inventory->deck.list)
        out.insert(c.card.rarity);
    return out;
}

// What a success answer does even when it matches no held card: both numbers go back to zero and
// the level-up sound plays. Whether a card changed is left to the caller to check.
void upgrade_reset(ClientServices& s) {
    auto scene = s.services->get<InventoryInbox>();
    EXPECT_EQ(scene->upgrade_amount.snapshot(), 0);
    EXPECT_EQ(scene->upgrade_chance.snapshot(), 0.0f);
    EXPECT_TRUE(has_sound(*s.app, "gui_levelup", 1.5f));
}

// The upgrade window was open and is closed again: its card is gone, the fields still
// hold what was shown (the scene resets them when it closes the window).
void closed_upgrade(ClientServices& s) {
    upgrading(s, Rarity::Normal);
    // Clearing the card is what marks the window as closed; the amount of 40 and the chance of 0.5
    // stay behind on purpose.
    s.services->get<InventoryInbox>()->upgrade_card.assign(std::nullopt);
}

// The counterpart of closed_upgrade: a late answer must not bring the card back, clear the numbers
// or make a sound. The deck is not looked at here, so a case that could change it checks that
// itself.
void upgrade_untouched(ClientServices& s) {
    auto scene = s.services->get<InventoryInbox>();
    EXPECT_FALSE(scene->upgrade_card.snapshot().has_value());
    EXPECT_EQ(scene->upgrade_amount.snapshot(), 40);
    EXPECT_EQ(scene->upgrade_chance.snapshot(), 0.5f);
    EXPECT_TRUE(s.app->events.lock()->empty()) << "no sound";
}

// Lots differ in their id alone. They are compared as whole values, so the fixed fields also have
// to survive encoding, compression and decoding.
MarketLot lot(std::string id) {
    return MarketLot{Id{std::move(id)}, MarketEntry{market_entry::Item{"gem"}}, 10, 1, "Sam", Id{"s"}, 0};
}

// One row of the table. The test runs setup, builds the packet, hands it to the network and then
// runs check, all on the same ClientServices.
struct Case {
    const char* name;
    // May be nullptr, for cases that start from a fresh client; the test looks before it calls.
    std::function<void(ClientServices&)> setup;
    // A function rather than a ready packet, so it is built when its case runs. Pong needs that:
    // it subtracts 40 from the current time, and a packet built along with the table would look
    // older with each case that ran before it.
    std::function<Packet()> packet;
    std::function<void(ClientServices&)> check;
};

// The table is built on the first call and kept for the life of the process, so the loop in the
// test can hold references to its rows.
const std::vector<Case>& cases() {
    static const std::vector<Case> table{
        {"Pong measures the round trip", nullptr, [] { return Packet{packet::Pong{utc_millis() - 40}}; },
         [](ClientServices& s) {
             // The packet carries a time 40 ms in the past, so the measured trip is those 40 ms
             // plus whatever the test itself took. The upper limit is wide to allow for a slow
             // machine.
             EXPECT_GE(s.network->ping, 40);
             EXPECT_LT(s.network->ping, 2000);
         }},
        {"Pong from the far past saturates", nullptr,
         [] { return Packet{packet::Pong{std::numeric_limits<std::int64_t>::min()}}; },
         [](ClientServices& s) { EXPECT_EQ(s.network->ping, std::numeric_limits<std::int64_t>::max()); }},
        {"ResponseOnlineCount", nullptr, [] { return Packet{packet::ResponseOnlineCount{7}}; },
         [](ClientServices& s) { EXPECT_EQ(s.app->get_state().online_count, 7u); }},
        {"InitResponse with a bundle writes the cache", nullptr,
         [] {
             // The bundle is empty but present, which is what tells this case from the next one.
             // Each byte of the checksum differs, so a wrong byte order would show.
             return Packet{packet::InitResponse{InitResponseMessage{AssetsFile{}, 0x01020304}}};
         },
         [](ClientServices& s) {
             // The checksum file is exactly four raw bytes with the highest first, not text.
             EXPECT_EQ(testing::file_text(s.app->files.assets.checksum), std::string("\x01\x02\x03\x04", 4));
             EXPECT_TRUE(std::filesystem::exists(s.app->files.assets.bundle));
             EXPECT_TRUE(s.app->get_state().loaded_stages.contains(kStageInitResponse));
             EXPECT_TRUE(s.app->get_state().load_assets);
             // The record prints the same checksum in decimal: 1 * 16777216 + 2 * 65536 + 3 * 256
             // + 4 = 16909060.
             EXPECT_NE(s.dir.records().find("DEBUG client::app] Server assets crc 16909060"),
                       std::string::npos);
         }},
        {"InitResponse without a bundle loads the cache held",
         [](ClientServices& s) { ASSERT_FALSE(write_assets_cache(AssetsFile{}, 5, s.app->files.assets)); },
         [] {
             // The server sends the checksum 5, the one the set-up stored, and no bundle: the
             // client has to load what it already holds.
             return Packet{packet::InitResponse{InitResponseMessage{std::nullopt, 5}}};
         },
         [](ClientServices& s) {
             // The cache still reads back as 5, so an answer without a bundle has not overwritten
             // or emptied it.
             EXPECT_EQ(read_assets_crc(s.app->files.assets), 5u);
             EXPECT_TRUE(s.app->get_state().loaded_stages.contains(kStageInitResponse));
             EXPECT_TRUE(s.app->get_state().load_assets);
         }},
        {"HandshakeAuthRequired", nullptr, [] { return Packet{packet::HandshakeAuthRequired{}}; },
         [](ClientServices& s) {
             EXPECT_TRUE(is_state<app_state::AuthRequired>(s.app->get_state().app_state));
         }},
        {"HandshakeRequestError", nullptr, [] { return Packet{packet::HandshakeRequestError{"bad name"}}; },
         [](ClientServices& s) { EXPECT_EQ(s.app->get_state().handshake_error, "bad name"); }},
        {"HandshakeResponse stores the login", nullptr,
         [] {
             return Packet{packet::HandshakeResponse{Id{"p-9"}, LoginKey{"k-secret"}}};
         },
         [](ClientServices& s) {
             EXPECT_EQ(s.app->get_state().player_id, "p-9");
             EXPECT_EQ(s.app->get_local_config().key, LoginKey{"k-secret"});
             // Read back from disk, because the login has to outlive the process and not just sit
             // in memory.
             const std::string cfg = testing::file_text(s.app->files.config);
             EXPECT_NE(cfg.find("\"p-9\""), std::string::npos);
             EXPECT_NE(cfg.find("\"k-secret\""), std::string::npos);
             struct stat st {};
             ASSERT_EQ(::stat(s.app->files.config.c_str(), &st), 0);
             // The mask drops the file-type bits and leaves the permissions. 0600 lets the owner
             // alone read and write the file, since it holds the login key in plain text.
             EXPECT_EQ(st.st_mode & 0777, 0600u);
             // The key belongs in the config file and must not reach the log.
             EXPECT_EQ(s.dir.records().find("k-secret"), std::string::npos);
         }},
        {"ServerSettings fills the catalogue in id order, later duplicates winning",
         [](ClientServices& s) { s.app->catalogue.insert("old", card_of("old")); },
         [] {
             // Two cards share the id "a" and differ in attack, so the check can tell which of
             // them was kept.
             Card first = card_of("a");
             Card second = card_of("a");
             second.attack = 9;
             // Sent as b, a, ab, a: neither sorted nor unique, so the id order in the log has to
             // come from the client.
             return Packet{packet::ServerSettings{ServerSettingsMessage{
                 {card_of("b"), first, card_of("ab"), second}, {item_of("gem")}, true}}};
         },
         [](ClientServices& s) {
             EXPECT_TRUE(s.app->is_admin);
             // 9 belongs to the second "a" in the list; the first one has the default attack.
             EXPECT_EQ(s.app->catalogue.find("a")->attack, 9);
             // "old" came from the set-up and not from the packet: the settings add to the
             // catalogue and do not replace it.
             EXPECT_TRUE(s.app->catalogue.find("ab") && s.app->catalogue.find("b") &&
                         s.app->catalogue.find("old"));
             EXPECT_TRUE(s.app->craft_items.find("gem"));
             EXPECT_TRUE(s.app->get_state().loaded_stages.contains(kStageServerSettings));
             const std::string r = s.dir.records();
             // The newline is part of the search text, as "Got a" alone would also match the start
             // of "Got ab".
             EXPECT_LT(r.find("Got a\n"), r.find("Got ab\n"));
             EXPECT_LT(r.find("Got ab\n"), r.find("Got b\n"));
             EXPECT_NE(r.find("DEBUG client::app] Got 4 cards"), std::string::npos);
         }},
        {"InventoryOnUpdate", [](ClientServices& s) { with_inventory(s); },
         [] {
             PlayerInventory inv = sample_inventory();
             // Fewer copies than the 3 held, so the update has to replace the inventory; merging
             // the two could not bring the count down to 1.
             inv.cards.map[{"knight", Rarity::Normal}] = 1;
             return Packet{packet::InventoryOnUpdate{inv}};
         },
         [](ClientServices& s) { EXPECT_EQ(knights(s), 1u); }},
        {"InventoryOnUpdateCompressed", [](ClientServices& s) { with_inventory(s); },
         [] {
             PlayerInventory inv = sample_inventory();
             // 2 differs from the 3 of the set-up, so a packet that was ignored cannot pass for
             // one that was applied.
             inv.cards.map[{"knight", Rarity::Normal}] = 2;
             // The order matters: the inventory is encoded first and compressed second, and the
             // client undoes it the other way round.
             return Packet{packet::InventoryOnUpdateCompressed{testing::zlib_of(wire::encode(inv))}};
         },
         [](ClientServices& s) { EXPECT_EQ(knights(s), 2u); }},
        {"InventoryOnUpdateCompressed cut short changes nothing",
         [](ClientServices& s) { with_inventory(s); },
         [] {
             PlayerInventory inv = sample_inventory();
             inv.cards.map[{"knight", Rarity::Normal}] = 2;
             std::vector<std::uint8_t> z = testing::zlib_of(wire::encode(inv));
             // A zlib stream ends in a four-byte checksum, so losing six bytes takes that and the
             // last two bytes of the compressed data. The inflater runs out of input before the
             // end of the stream.
             z.resize(z.size() - 6);
             return Packet{packet::InventoryOnUpdateCompressed{z}};
         },
         [](ClientServices& s) {
             // Still the 3 of the set-up: a payload that fails to inflate must not leave a
             // half-applied or empty inventory.
             EXPECT_EQ(knights(s), 3u);
             EXPECT_NE(
                 s.dir.records().find("ERROR client::network] InventoryOnUpdateCompressed: payload does not "
                                      "inflate: truncated"),
                 std::string::npos);
         }},
        {"InventoryOnUpdateCompressed of garbage that inflates", [](ClientServices& s) { with_inventory(s); },
         [] {
             // Here the compression is valid and the content is not, so the failure comes one step
             // later, in the decoder, and has a record of its own.
             return Packet{packet::InventoryOnUpdateCompressed{testing::zlib_of({1, 2, 3})}};
         },
         [](ClientServices& s) {
             EXPECT_EQ(knights(s), 3u);
             EXPECT_NE(s.dir.records().find("InventoryOnUpdateCompressed: payload does not decode"),
                       std::string::npos);
         }},
        {"InventoryOnAddCard", [](ClientServices& s) { with_inventory(s); },
         [] {
             return Packet{packet::InventoryOnAddCard{"dragon", Rarity::Epic, 1}};
         },
         [](ClientServices& s) {
             const auto e = events(*s.app);
             // ASSERT and not EXPECT, because the next line takes the first element and an empty
             // vector has none.
             ASSERT_EQ(e.size(), 1u);
             const auto& added = std::get<app_event::CardAdded>(e[0]);
             EXPECT_EQ(added.key, "dragon");
             EXPECT_EQ(added.rarity, Rarity::Epic);
         }},
        {"InventoryOnAddCard of an unknown card is skipped", [](ClientServices& s) { with_inventory(s); },
         [] {
             return Packet{packet::InventoryOnAddCard{"ghost", Rarity::Epic, 1}};
         },
         [](ClientServices& s) {
             // A card without a catalogue entry must not be announced; the record names the id so
             // that the gap can be traced.
             EXPECT_TRUE(events(*s.app).empty());
             EXPECT_NE(s.dir.records().find("\"ghost\" is not in the catalogue"), std::string::npos);
         }},
        {"InventoryOnRemoveCard removes one copy", [](ClientServices& s) { with_inventory(s); },
         [] {
             return Packet{packet::InventoryOnRemoveCard{"knight", Rarity::Normal, 1}};
         },
         [](ClientServices& s) {
             // 3 - 1 = 2. knights() takes the inventory lock itself, so it is called before the
             // check takes that lock below.
             EXPECT_EQ(knights(s), 2u);
             const auto view = s.app->inventory.lock();
             EXPECT_TRUE((*view)->groups_stale) << "the card panel regroups once per frame";
             (*view)->refresh_groups();
             // Both copies left share an id and a rarity, so they fall into one group with a count
             // of 2.
             ASSERT_EQ((*view)->grouped_cards.size(), 1u);
             EXPECT_EQ((*view)->grouped_cards[0].count, 2u);
         }},
        {"InventoryOnRemoveCard without an inventory", nullptr,
         [] {
             // No set-up ran, so there is no inventory to remove from; the handler must leave it
             // absent and not create an empty one.
             return Packet{packet::InventoryOnRemoveCard{"knight", Rarity::Normal, 1}};
         },
         [](ClientServices& s) { EXPECT_FALSE(s.app->inventory.lock()->has_value()); }},
        {"InventoryOnAddItem", [](ClientServices& s) { with_inventory(s); },
         [] {
             return Packet{packet::InventoryOnAddItem{"gem", 4}};
         },
         [](ClientServices& s) {
             const auto e = events(*s.app);
             ASSERT_EQ(e.size(), 1u);
             EXPECT_EQ(std::get<app_event::ItemAdded>(e[0]).id, "gem");
             // The count is passed on as sent: 4, not the 5 already owned plus 4.
             EXPECT_EQ(std::get<app_event::ItemAdded>(e[0]).count, 4u);
         }},
        {"InventoryOnAddItem of an unknown item is skipped", [](ClientServices& s) { with_inventory(s); },
         [] {
             // "rock" was never put among the craft items, so no event may be queued for it.
             return Packet{packet::InventoryOnAddItem{"rock", 4}};
         },
         [](ClientServices& s) { EXPECT_TRUE(events(*s.app).empty()); }},
        {"InventoryOnRemoveItem", [](ClientServices& s) { with_inventory(s); },
         [] {
             // Part of the stack: 5 - 2 = 3 stay, and so does the entry.
             return Packet{packet::InventoryOnRemoveItem{"gem", 2}};
         },
         [](ClientServices& s) { EXPECT_EQ(s.app->inventory.snapshot()->items.map.at("gem"), 3u); }},
        {"InventoryOnRemoveItems", [](ClientServices& s) { with_inventory(s); },
         [] {
             // The whole stack: 5 - 5 = 0, and the entry must go, as a stack of zero would still
             // be listed.
             return Packet{packet::InventoryOnRemoveItems{{{"gem", 5}}}};
         },
         [](ClientServices& s) { EXPECT_FALSE(s.app->inventory.snapshot()->items.map.contains("gem")); }},
        {"OnUpdatePlayerProfile", nullptr,
         [] {
             PlayerProfile p;
             p.gold = 77;
             return Packet{packet::OnUpdatePlayerProfile{p}};
         },
         [](ClientServices& s) { EXPECT_EQ(s.app->profile.snapshot()->gold, 77); }},
        {"ServerTitleMessage", nullptr,
         [] {
             return Packet{packet::ServerTitleMessage{ServerMessageType::Danger, "Down soon"}};
         },
         [](ClientServices& s) {
             const auto q = s.app->notices.lock();
             ASSERT_EQ(q->size(), 1u);
             EXPECT_EQ(q->front().kind, ServerMessageType::Danger);
             EXPECT_EQ(q->front().text, "Down soon");
         }},
        {"VersionMismatch", nullptr,
         [] { return Packet{packet::ServerSystemMessage{ServerSystemMessageKind::VersionMismatch}}; },
         [](ClientServices& s) {
             EXPECT_TRUE(is_state<app_state::SystemError>(s.app->get_state().app_state));
             // An outdated client would be turned away again, so it stops trying. UnableToConnect
             // below shows the same error state but keeps reconnect on.
             EXPECT_FALSE(s.network->reconnect);
             const auto e = events(*s.app);
             ASSERT_EQ(e.size(), 1u);
             EXPECT_EQ(std::get<app_event::ShowLoader>(e[0]).text, "Invalid client version, please update");
         }},
        {"UnableToConnect", nullptr,
         [] { return Packet{packet::ServerSystemMessage{ServerSystemMessageKind::UnableToConnect}}; },
         [](ClientServices& s) {
             EXPECT_TRUE(is_state<app_state::SystemError>(s.app->get_state().app_state));
             EXPECT_TRUE(s.network->reconnect);
             // at() throws when no event was queued, which fails the test instead of reading past
             // the end.
             EXPECT_EQ(std::get<app_event::ShowLoader>(events(*s.app).at(0)).text, "Unable to connect");
         }},
        {"DeckInvalid", [](ClientServices& s) { s.app->set_app_state(app_state::SearchGame{}); },
         [] { return Packet{packet::ServerSystemMessage{ServerSystemMessageKind::DeckInvalid}}; },
         [](ClientServices& s) {
             // The refusal ends the search: the set-up's SearchGame gives way to the main menu,
             // and the error is stored as a message key, not as finished text.
             EXPECT_TRUE(is_state<app_state::MainMenu>(s.app->get_state().app_state));
             EXPECT_EQ(s.app->get_state().error, "error.deck_invalid");
         }},
        {"NoGoldForPvp", [](ClientServices& s) { s.app->set_app_state(app_state::SearchGame{}); },
         [] { return Packet{packet::ServerSystemMessage{ServerSystemMessageKind::NoGoldForPvp}}; },
         [](ClientServices& s) {
             EXPECT_TRUE(is_state<app_state::MainMenu>(s.app->get_state().app_state));
             EXPECT_EQ(s.app->get_state().error, "error.no_gold_for_pvp");
         }},
        {"NotEnoughGold keeps the state",
         [](ClientServices& s) { s.app->set_app_state(app_state::Market{}); },
         [] { return Packet{packet::ServerSystemMessage{ServerSystemMessageKind::NotEnoughGold}}; },
         [](ClientServices& s) {
             // Unlike the two refusals above, this one sets the error and leaves the player where
             // they were.
             EXPECT_TRUE(is_state<app_state::Market>(s.app->get_state().app_state));
             EXPECT_EQ(s.app->get_state().error, "error.no_gold");
         }},
        {"LeaderBoardResponse",
         [](ClientServices& s) {
             // A row from an earlier answer; it must be gone afterwards, which shows that the list
             // is replaced and not appended to.
             s.app->leaders.lock()->push_back({9, "old", 1});
         },
         [] {
             return Packet{packet::LeaderBoardResponse{{{0, "Ann", 1500}, {1, "Bo", 1400}}}};
         },
         [](ClientServices& s) {
             EXPECT_EQ(s.app->leaders.snapshot(),
                       (std::vector<LeaderRow>{{0, "Ann", 1500}, {1, "Bo", 1400}}));
         }},
        {"MarketResponseCompressed", nullptr,
         [] {
             return Packet{packet::MarketResponseCompressed{
                 testing::zlib_of(wire::encode(std::vector{lot("l1"), lot("l2")}))}};
         },
         [](ClientServices& s) {
             // The whole list is compared, so both the order of the lots and each of their fields
             // count.
             EXPECT_EQ(s.services->get<MarketInbox>()->goods.snapshot(), (std::vector{lot("l1"), lot("l2")}));
         }},
        {"MarketResponseCompressed that is a bomb changes nothing",
         [](ClientServices& s) { s.services->get<MarketInbox>()->goods.assign({lot("kept")}); },
         [] {
             // 65 << 20 is 68157440 zero bytes, which compress to a tiny fraction of that. The
             // size of the packet gives no warning, so the limit has to apply to the inflated
             // output.
             return Packet{
                 packet::MarketResponseCompressed{testing::zlib_of(std::vector<std::uint8_t>(65u << 20, 0))}};
         },
         [](ClientServices& s) {
             // The lot from the set-up is still there: the goods are assigned only after the
             // payload has been inflated and decoded.
             EXPECT_EQ(s.services->get<MarketInbox>()->goods.snapshot(), std::vector{lot("kept")});
             EXPECT_NE(s.dir.records().find(
                           "MarketResponseCompressed: payload does not inflate: inflated payload over"),
                       std::string::npos);
         }},
        {"MarketBuyOk", nullptr, [] { return Packet{packet::MarketBuyOk{}}; },
         [](ClientServices& s) { EXPECT_TRUE(has_sound(*s.app, "gui_buy", 1.0f)); }},
        {"MarketError", nullptr, [] { return Packet{packet::MarketError{quillfen::MarketError::NoSeller}}; },
         [](ClientServices& s) {
             // The namespace is spelled out because packet::MarketError, the packet kind, has the
             // same name as the error value it carries.
             EXPECT_EQ(s.services->get<MarketInbox>()->error.snapshot(), quillfen::MarketError::NoSeller);
         }},
        {"ResponseUpgradeCardSuccess upgrades the held card and one deck copy",
         [](ClientServices& s) { upgrading(s, Rarity::Normal); },
         [] {
             return Packet{packet::ResponseUpgradeCardSuccess{"knight", Rarity::Normal, Rarity::Rare}};
         },
         [](ClientServices& s) {
             EXPECT_EQ(s.services->get<InventoryInbox>()->upgrade_card.snapshot()->card.rarity, Rarity::Rare);
             // One deck copy follows the held card to Rare and the other stays Normal: a single
             // upgrade must not raise every copy.
             EXPECT_EQ(deck_rarities(s), (std::multiset{Rarity::Normal, Rarity::Rare}));
             upgrade_reset(s);
         }},
        {"ResponseUpgradeCardSuccess about another card only resets",
         [](ClientServices& s) { upgrading(s, Rarity::Normal); },
         [] {
             // The window holds a knight, so an answer about a dragon matches neither it nor the
             // deck.
             return Packet{packet::ResponseUpgradeCardSuccess{"dragon", Rarity::Normal, Rarity::Rare}};
         },
         [](ClientServices& s) {
             EXPECT_EQ(s.services->get<InventoryInbox>()->upgrade_card.snapshot()->card.rarity,
                       Rarity::Normal);
             EXPECT_EQ(deck_rarities(s), (std::multiset{Rarity::Normal, Rarity::Normal}));
             upgrade_reset(s);
         }},
        {"ResponseUpgradeCardSuccess from another rarity only resets",
         [](ClientServices& s) { upgrading(s, Rarity::Epic); },
         [] {
             // The id matches but the rarity does not: the answer is for a Normal knight while the
             // window holds an Epic one.
             return Packet{packet::ResponseUpgradeCardSuccess{"knight", Rarity::Normal, Rarity::Rare}};
         },
         [](ClientServices& s) {
             EXPECT_EQ(s.services->get<InventoryInbox>()->upgrade_card.snapshot()->card.rarity, Rarity::Epic);
             // The deck does hold two Normal knights that fit the answer, yet they stay as they
             // are: the deck follows only when the held card matches.
             EXPECT_EQ(deck_rarities(s), (std::multiset{Rarity::Normal, Rarity::Normal}));
             upgrade_reset(s);
         }},
        {"ResponseUpgradeCardSuccess after its window closed changes nothing",
         [](ClientServices& s) { closed_upgrade(s); },
         [] {
             return Packet{packet::ResponseUpgradeCardSuccess{"knight", Rarity::Normal, Rarity::Rare}};
         },
         [](ClientServices& s) {
             upgrade_untouched(s);
             // The deck copies fit the answer here as well; with no card in the window nothing is
             // upgraded.
             EXPECT_EQ(deck_rarities(s), (std::multiset{Rarity::Normal, Rarity::Normal}));
         }},
        {"ResponseUpgradeCardFail after its window closed changes nothing",
         [](ClientServices& s) { closed_upgrade(s); },
         [] { return Packet{packet::ResponseUpgradeCardFail{}}; },
         [](ClientServices& s) { upgrade_untouched(s); }},
        {"ResponseUpgradeCardChance after its window closed does not reopen or alter it",
         [](ClientServices& s) { closed_upgrade(s); },
         [] { return Packet{packet::ResponseUpgradeCardChance{0.25f}}; },
         [](ClientServices& s) { upgrade_untouched(s); }},
        {"ResponseUpgradeCardFail", [](ClientServices& s) { upgrading(s, Rarity::Normal); },
         [] { return Packet{packet::ResponseUpgradeCardFail{}}; },
         [](ClientServices& s) {
             EXPECT_TRUE(has_sound(*s.app, "gui_fail", 0.3f));
             EXPECT_EQ(s.services->get<InventoryInbox>()->upgrade_amount.snapshot(), 0);
             EXPECT_EQ(s.services->get<InventoryInbox>()->upgrade_chance.snapshot(), 0.0f);
         }},
        {"ResponseUpgradeCardChance", [](ClientServices& s) { upgrading(s, Rarity::Normal); },
         [] { return Packet{packet::ResponseUpgradeCardChance{0.25f}}; },
         [](ClientServices& s) {
             // A quarter has an exact float value, so it can be compared for equality. It also
             // differs from the 0.5 of the set-up.
             EXPECT_EQ(s.services->get<InventoryInbox>()->upgrade_chance.snapshot(), 0.25f);
         }},
    };
    return table;
}

// Walks the table with a fresh client for each row, so no case depends on the ones before it.
TEST(Dispatch, EveryPacketHandledInPlaceChangesWhatItShould) {
    for (const Case& c : cases()) {
        // All rows share this one test, so a failure has to name its row.
        SCOPED_TRACE(c.name);
        ClientServices s;
        // A failed ASSERT inside setup or check leaves that function and not this test, so the
        // remaining rows still run.
        if (c.setup)
            c.setup(s);
        const Packet p = c.packet();
        // Called directly, with no socket and on this thread, so the changes can be checked as
        // soon as it returns.
        s.network->on_server_message(p);
        c.check(s);
        // Holds for each row: a packet handled in place must not reach the match scene's queue as
        // well.
        EXPECT_TRUE(s.services->get<MatchInbox>()->queue.lock()->empty());
    }
}

// Builds one value-initialised packet for each alternative of the wire variant, in the variant's
// order, so the element at position n has index n.
template <std::size_t... I>
std::vector<Packet> every_kind(std::index_sequence<I...>) {
    return {Packet{std::variant_alternative_t<I, Packet::wire_variant>{}}...};
}

TEST(Dispatch, OnlyTheMatchKindsAreQueuedInOrderTheRestAreLoggedAndDropped) {
    // Positions in the packet variant, not names: a kind inserted before the end shifts those
    // after it, and both sets must follow. These kinds are skipped below, as some of them change
    // the app state and would end the match this test needs.
    const std::set<std::size_t> in_place{3,  5,  7,  9,  10, 11, 12, 32, 33, 34, 35, 36,
                                         37, 38, 39, 40, 41, 45, 48, 51, 53, 58, 59, 61};
    // The kinds that belong in the match scene's queue. A kind in neither set must be dropped, so
    // one that is wrongly queued makes the comparison at the end fail.
    const std::set<std::size_t> match{18, 19, 20, 21, 23, 25, 26, 29, 30, 63};
    ClientServices s;
    s.app->set_app_state(app_state::Pvp{});  // a match is on
    std::vector<Packet> forwarded;
    for (const Packet& p : every_kind(std::make_index_sequence<kPacketTagCount>{})) {
        if (in_place.contains(p.index()))
            continue;
        s.network->on_server_message(p);
        // The clearing comes before the push below, so GameFound itself stays as the first packet
        // of the new match.
        if (std::holds_alternative<packet::GameFound>(p))
            forwarded.clear();  // a new match starts from an empty inbox
        if (match.contains(p.index()))
            forwarded.push_back(p);
    }
    const auto queue = s.services->get<MatchInbox>()->queue.lock();
    // Compares contents and order at once: the scene replays the queue, so packets must wait in
    // the order they arrived.
    EXPECT_EQ(std::vector<Packet>(queue->begin(), queue->end()), forwarded);
    EXPECT_TRUE(is_state<app_state::Pvp>(s.app->get_state().app_state));  // GameFound
    // Answers that need nothing, and kinds only a client sends, leave a record each.
    const std::string records = s.dir.records();
    for (const std::string_view answer : {"GameSearching", "MarketSellOk"})
        EXPECT_NE(records.find(fmt::format("DEBUG client::network] {} needs nothing: dropped", answer)),
                  std::string::npos)
            << answer;
    for (const std::string_view sent : {"Ping", "HandshakeRequest", "GamePlayCard", "InventoryClearDeck"})
        EXPECT_NE(records.find(fmt::format(
                      "WARN  client::network] {} is not a packet the server sends: dropped", sent)),
                  std::string::npos)
            << sent;
}

// The frame sees Pvp only once GameFound waits in the inbox, so the match's first update
// after the switch starts the new match.
TEST(Dispatch, GameFoundIsQueuedBeforeTheStateSaysPvp) {
    ClientServices s;
    s.app->set_app_state(app_state::SearchRandomGame{});
    // Searching is only confirmed here, so the state must not move on yet.
    s.network->on_server_message(Packet{packet::GameSearching{}});
    EXPECT_TRUE(is_state<app_state::SearchRandomGame>(s.app->get_state().app_state));
    // A plain bool is enough: the watcher writes it, and this thread reads it only after the join.
    bool queued_when_pvp = false;
    // Started before GameFound is sent, so it is already polling when the state changes and looks
    // at the queue right after it sees Pvp.
    std::thread watcher{[&] {
        testing::eventually([&] { return is_state<app_state::Pvp>(s.app->get_state().app_state); });
        // Nothing drains the queue in this test, so exactly one packet, GameFound, must be there.
        queued_when_pvp = s.services->get<MatchInbox>()->queue.lock()->size() == 1;
    }};
    s.network->on_server_message(Packet{packet::GameFound{}});
    watcher.join();
    EXPECT_TRUE(queued_when_pvp);
}

// Match packets wait only for a match that is on: with none they are dropped with a
// record, and GameFound starts the next match from an empty inbox.
TEST(Dispatch, MatchPacketsForNoCurrentMatchAreDroppedAndGameFoundStartsEmpty) {
    ClientServices s;
    auto inbox = s.services->get<MatchInbox>();
    const Packet chat = packet::Chat{Id{"old"}, ChatMessage{Id{"p"}, 1, "late"}};
    // In the main menu no match is on, so both packets that follow have nowhere to go.
    s.app->set_main_menu();
    s.network->on_server_message(chat);
    s.network->on_server_message(Packet{packet::GameFinished{}});
    EXPECT_TRUE(inbox->queue.lock()->empty());
    EXPECT_NE(s.dir.records().find("WARN  client::network] Chat for no current match: dropped"),
              std::string::npos);
    EXPECT_NE(s.dir.records().find("GameFinished for no current match: dropped"), std::string::npos);

    // Left over from a match the scene never drained: the next match does not see it.
    s.app->set_app_state(app_state::Pvp{});
    // The same chat is accepted this time because the state is Pvp; it stays in the queue when the
    // next line leaves the match.
    s.network->on_server_message(chat);
    s.app->set_main_menu();
    const Packet found = packet::GameFound{};
    s.network->on_server_message(found);
    // Without the clearing, the old chat would still stand in front of GameFound.
    const auto queue = inbox->queue.lock();
    EXPECT_EQ(std::vector<Packet>(queue->begin(), queue->end()), std::vector<Packet>{found});
}

// The frame's drawing holds the inventory and then reads the upgrade card; the upgrade
// answer on the connection thread must never hold the card while it waits for the
// inventory. Run both at once: the old order deadlocks here.
TEST(Dispatch, AnUpgradeAnswerNeverWaitsForTheInventoryWhileHoldingTheCard) {
    ClientServices s;
    upgrading(s, Rarity::Normal);
    auto scene = s.services->get<InventoryInbox>();
    // A thread's join has no time limit, so the frame reports its end through this promise, which
    // can be waited for with one.
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    // Declared out here because the frame thread starts it and this thread joins it.
    std::thread connection;
    std::thread frame{[&] {
        {
            // Held across the whole wait below, so the connection thread cannot touch the deck
            // until this block ends.
            const auto view = s.app->inventory.lock();
            connection = std::thread{[&] {
                s.network->on_server_message(
                    Packet{packet::ResponseUpgradeCardSuccess{"knight", Rarity::Normal, Rarity::Rare}});
            }};
            // The card changes while the frame still holds the inventory.
            testing::eventually([&] {
                // Taken anew for each look and released in between, so the polling does not itself
                // keep the connection thread from the card.
                const auto card = scene->upgrade_card.lock();
                return card->has_value() && (*card)->card.rarity == Rarity::Rare;
            });
        }
        // After the block, so the inventory is free by now and the answer can go on to the deck.
        finished.set_value();
    }};
    if (done.wait_for(std::chrono::seconds{20}) != std::future_status::ready) {
        ADD_FAILURE() << "the frame and the connection thread wait for each other";
        // Returning instead would destroy threads that can still be joined, which ends the process
        // through std::terminate; _Exit runs no destructors.
        std::_Exit(1);  // the two threads never end: the process cannot finish the test
    }
    // The frame first: it assigns connection, so joining it makes that assignment visible before
    // connection is joined.
    frame.join();
    connection.join();
    // Checked after both joins, because the deck copy is upgraded only once the frame has let go
    // of the inventory.
    EXPECT_TRUE(deck_rarities(s).contains(Rarity::Rare));
    EXPECT_EQ(scene->upgrade_card.snapshot()->card.rarity, Rarity::Rare);
}

TEST(Dispatch, HandshakeResponseAsksForTheOnlineCountBeforeStoringThePlayer) {
    ClientServices s;
    testing::LoopbackServer server{"127.0.0.15"};
    // Connecting before accept() works on a single thread, as the system completes the connection
    // for a listening socket on its own. std::get throws if the connect returned an error instead
    // of a descriptor.
    const int fd =
        std::get<int>(net::connect_with_timeout(server.address(), std::chrono::milliseconds{1000}));
    s.network->attach(fd);
    ASSERT_TRUE(server.accept());
    s.network->on_server_message(Packet{packet::HandshakeResponse{Id{"p"}, LoginKey{"k"}}});
    // The request must be the first packet the server receives after the handshake answer.
    EXPECT_EQ(server.next(), Packet{packet::RequestOnlineCount{}});
    EXPECT_EQ(s.app->get_state().player_id, "p");
    // Detached before the close, so the network no longer uses a descriptor whose number the
    // system may hand out again. The test opened it and closes it itself.
    s.network->detach();
    net::close_socket(fd);
}

}  // namespace
}  // namespace quillfen
