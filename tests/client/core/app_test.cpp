/*
 * Tests how the App reacts to state changes, picks its scene and starts up. Most tests build a
 * harness, put the App into a state, edit it through set_app_state or alter_state, then read back
 * the state and the packets that reached the other end of the socket pair. The edits themselves
 * trigger the deck check and the server requests, so force_state is used where a starting state
 * must not cause any. The start-up tests run the real registration in a scratch directory or,
 * where the process must exit, in a child process.
 */
#include "core/app/app.hpp"

#include <gtest/gtest.h>

#include <unistd.h>  // chdir

#include <filesystem>
#include <string>
#include <vector>

#include "app_harness.hpp"
#include "scratch_dir.hpp"

namespace quillfen {
namespace {

using namespace app_state;
using testing::AppHarness;
using testing::ScratchDir;

// The request sent on entering the market: first page, no sorting and an empty filter. Packets are
// compared by value, so every field counts.
const Packet kMarketRequest =
    packet::MarketRequest{MarketFilter{0, MarketSort::NoSort, SortDirection::Desc, {}}};

// Puts the App into a state without running the consequences of entering it.
void force_state(App& app, AppState state) {
    // Writing through the lock bypasses alter_state, so there is no deck check and no packet to
    // spoil what the test then reads.
    app.state.lock()->app_state = std::move(state);
}

TEST(AppAlterState, TransitionsSendTheRequestOfTheStateEntered) {
    struct Case {
        const char* name;
        AppState from;
        AppState to;
        std::vector<Packet> sent;
    };
    // A request goes out only on entering the market from elsewhere, or a search from a state that
    // is not one. Moving between two kinds of search sends nothing, even when the kind or the
    // rarity changes. Bot requests carry the rarity of the state entered.
    const std::vector<Case> cases = {
        {"menu to market", MainMenu{}, Market{}, {kMarketRequest}},
        {"market again", Market{}, Market{}, {}},
        {"market to menu", Market{}, MainMenu{}, {}},
        {"picker to search", PvpSelect{}, SearchGame{}, {packet::GameRequest{}}},
        {"menu to random search", MainMenu{}, SearchRandomGame{}, {packet::GameRandomRequest{}}},
        {"search to search", SearchGame{}, SearchRandomGame{}, {}},
        {"search to bot search", SearchRandomGame{}, SearchBotGame{Rarity::Rare}, {}},
        {"deck kind to random bot",
         BotDeckTypeSelect{Rarity::Epic},
         SearchRandomBotGame{Rarity::Epic},
         {packet::GameRandomBotRequest{Rarity::Epic}}},
        {"deck kind to bot",
         BotDeckTypeSelect{Rarity::Rare},
         SearchBotGame{Rarity::Rare},
         {packet::GameBotRequest{Rarity::Rare}}},
        {"search to market", SearchGame{}, Market{}, {kMarketRequest}},
        {"market to search", Market{}, SearchGame{}, {packet::GameRequest{}}},
        {"search to menu", SearchBotGame{Rarity::Normal}, MainMenu{}, {}},
        {"loading to menu", MainLoading{}, MainMenu{}, {}},
        {"menu to inventory", MainMenu{}, Inventory{}, {}},
        {"found match", SearchGame{}, Pvp{}, {}},
        {"menu to quit", MainMenu{}, Quit{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each row, so no packet or state of one transition leaks into the next.
        AppHarness h;
        force_state(*h.app, c.from);
        const GlobalState after = h.app->set_app_state(c.to);
        EXPECT_EQ(after.app_state, c.to);
        // The returned value must be the state as stored, after all consequences of the edit.
        EXPECT_EQ(h.app->get_state(), after);
        EXPECT_EQ(h.sent(), c.sent);
    }
}

TEST(AppAlterState, OtherEditsInAStateSendNothing) {
    AppHarness h;
    h.app->set_app_state(Market{});
    // Reading the packets also empties them, so the next check sees only what the later edits
    // send.
    EXPECT_EQ(h.sent(), (std::vector<Packet>{kMarketRequest}));
    // These edits leave the App in the market, and staying in a state is not entering it, so the
    // request is not repeated.
    h.app->alter_state([](GlobalState& s) { s.online_count = 7; });
    h.app->alter_state([](GlobalState& s) { s.loaded_stages.insert(kStageConnected); });
    EXPECT_EQ(h.sent(), std::vector<Packet>{});
    EXPECT_EQ(h.app->get_state().online_count, 7u);
}

TEST(AppAlterState, WithoutConnectionTheStateStandsAndNothingIsQueued) {
    AppHarness h;
    h.go_offline();
    // A refused send does not undo the transition: the App is searching although no request went
    // out.
    EXPECT_EQ(h.app->set_app_state(SearchGame{}).app_state, AppState{SearchGame{}});
    // With a connection again, a move from one search to another sends nothing of its own, so a
    // packet here could only be the earlier request, held back and sent late.
    h.pair.attach(*h.network);
    h.app->set_app_state(SearchRandomGame{});
    EXPECT_EQ(h.sent(), std::vector<Packet>{});
}

TEST(AppAlterState, MatchPickerNeedsADeckOfExactly32Cards) {
    struct Case {
        std::optional<std::uint64_t> deck;  // none: no inventory yet
        AppState expected;
        bool error;
    };
    // One card too few and one too many are both refused, and the App lands in the main menu with
    // an error key. A deck of 0 is an inventory with an empty deck and is refused too, whereas no
    // inventory at all lets the player in.
    const std::vector<Case> cases = {
        {31, MainMenu{}, true}, {32, PvpSelect{}, false},           {33, MainMenu{}, true},
        {0, MainMenu{}, true},  {std::nullopt, PvpSelect{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck ? std::to_string(*c.deck) : "no inventory");
        AppHarness h;
        force_state(*h.app, MainMenu{});
        if (c.deck)
            h.give_deck(*c.deck);
        const GlobalState after = h.app->set_app_state(PvpSelect{});
        EXPECT_EQ(after.app_state, c.expected);
        // The error is set together with the return to the menu and stays empty when the picker
        // opens.
        EXPECT_EQ(after.error, c.error ? std::optional<std::string>{"error.deck_invalid"} : std::nullopt);
        EXPECT_EQ(h.sent(), std::vector<Packet>{});
    }
}

TEST(AppAlterState, DeckIsCheckedAgainOnEveryEditWhileInThePicker) {
    AppHarness h;
    h.give_deck(32);
    force_state(*h.app, MainMenu{});
    ASSERT_EQ(h.app->set_app_state(PvpSelect{}).app_state, AppState{PvpSelect{}});
    h.give_deck(31);
    // The edit has nothing to do with the deck, but the check runs because the App is in the
    // picker. Only the state is turned back: the edit's own change to online_count is kept.
    const GlobalState after = h.app->alter_state([](GlobalState& s) { s.online_count = 3; });
    EXPECT_EQ(after.app_state, AppState{MainMenu{}});
    EXPECT_EQ(after.error, "error.deck_invalid");
    EXPECT_EQ(after.online_count, 3u);
}

TEST(AppAlterState, FailedDeckCheckBeforeASearchSendsNothing) {
    AppHarness h;
    h.give_deck(10);
    // An edit that lands in the picker is turned back before the search consequences run.
    force_state(*h.app, SearchGame{});
    EXPECT_EQ(h.app->set_app_state(PvpSelect{}).app_state, AppState{MainMenu{}});
    EXPECT_EQ(h.sent(), std::vector<Packet>{});
}

// A warning set while the one drawn was being closed is not lost: it is drawn next.
TEST(AppWarning, ClosingTheShownWarningKeepsANewerOne) {
    AppHarness h;
    h.app->alter_state([](GlobalState& s) { s.error = "first"; });
    h.app->alter_state([](GlobalState& s) { s.error = "second"; });
    // The text names the warning the player closed. It no longer matches the current one, so
    // nothing is cleared; only the second call, with the matching text, removes it.
    h.app->dismiss_warning("first");
    EXPECT_EQ(h.app->get_state().error, "second");
    h.app->dismiss_warning("second");
    EXPECT_FALSE(h.app->get_state().error.has_value());
}

TEST(AppScenes, TheSceneListHoldsTheSevenScenesInOrder) {
    AppHarness h;
    const auto scenes = h.app->scenes.snapshot();
    ASSERT_EQ(scenes.size(), 7u);
    // Compared as pointers: the list must hold the very instances registered in the container, not
    // copies. The order is that of registration.
    EXPECT_EQ(scenes[0], std::static_pointer_cast<Scene>(h.services->get<MainMenuScene>()));
    EXPECT_EQ(scenes[1], std::static_pointer_cast<Scene>(h.services->get<PvpScene>()));
    EXPECT_EQ(scenes[2], std::static_pointer_cast<Scene>(h.services->get<MarketScene>()));
    EXPECT_EQ(scenes[3], std::static_pointer_cast<Scene>(h.services->get<WikiScene>()));
    EXPECT_EQ(scenes[4], std::static_pointer_cast<Scene>(h.services->get<InventoryScene>()));
    EXPECT_EQ(scenes[5], std::static_pointer_cast<Scene>(h.services->get<OptionsScene>()));
    EXPECT_EQ(scenes[6], std::static_pointer_cast<Scene>(h.services->get<AuthScene>()));
}

TEST(AppScenes, EveryStateSelectsItsSceneOrNone) {
    AppHarness h;
    // Held as base pointers so they can be compared with what get_active_scene returns.
    const std::shared_ptr<Scene> menu = h.services->get<MainMenuScene>();
    const std::shared_ptr<Scene> pvp = h.services->get<PvpScene>();
    const std::shared_ptr<Scene> market = h.services->get<MarketScene>();
    const std::shared_ptr<Scene> wiki = h.services->get<WikiScene>();
    const std::shared_ptr<Scene> inventory = h.services->get<InventoryScene>();
    const std::shared_ptr<Scene> options = h.services->get<OptionsScene>();
    const std::shared_ptr<Scene> auth = h.services->get<AuthScene>();
    struct Case {
        AppState state;
        std::shared_ptr<Scene> scene;
    };
    // The picker and both bot selection states are drawn by the main menu scene. Searching,
    // loading, system error and quitting have no scene.
    const std::vector<Case> cases = {
        {SystemError{}, nullptr},
        {MainLoading{}, nullptr},
        {MainMenu{}, menu},
        {SearchGame{}, nullptr},
        {SearchRandomGame{}, nullptr},
        {SearchBotGame{Rarity::Epic}, nullptr},
        {SearchRandomBotGame{Rarity::Normal}, nullptr},
        {Pvp{}, pvp},
        {PvpSelect{}, menu},
        {BotDifficultySelect{}, menu},
        {BotDeckTypeSelect{Rarity::Legendary}, menu},
        {Wiki{}, wiki},
        {Options{}, options},
        {Inventory{}, inventory},
        {Market{}, market},
        {Quit{}, nullptr},
        {AuthRequired{}, auth},
    };
    ASSERT_EQ(cases.size(), kAppStateCount);
    for (const auto& c : cases) {
        // Forcing the state lets one App walk through every state without deck checks or requests
        // on the way.
        force_state(*h.app, c.state);
        EXPECT_EQ(h.app->get_active_scene(), c.scene) << app_state_text(c.state);
        // At most one scene accepts a state.
        int accepting = 0;
        for (const auto& scene : h.app->scenes.snapshot())
            accepting += scene->is_applied(c.state) ? 1 : 0;
        // Counting every acceptance catches two scenes claiming one state, which the first match
        // alone would hide.
        EXPECT_EQ(accepting, c.scene ? 1 : 0) << app_state_text(c.state);
    }
}

TEST(AppConstruction, StartsInMainLoadingWithEverythingEmpty) {
    AppHarness h;
    const GlobalState s = h.app->get_state();
    // Everything equals a default state, so building the App, unlike start-up, changes nothing in
    // it.
    EXPECT_EQ(s, GlobalState{});
    EXPECT_EQ(s.app_state, AppState{MainLoading{}});
    EXPECT_EQ(s.server_ip.text(), "127.0.0.1");
    EXPECT_EQ(h.app->get_local_config(), LocalConfig{});
    EXPECT_FALSE(h.app->inventory.lock()->has_value());
    EXPECT_FALSE(h.app->loader.lock()->has_value());
    EXPECT_EQ(h.app->catalogue.size(), 1u);  // the harness's card
    EXPECT_FALSE(h.app->debug_window.load());
    EXPECT_FALSE(h.app->is_admin.load());
    const std::string label = h.app->build_label.snapshot();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(label.rfind("0.4.3-", 0), 0u) << label;
    // One dash is already in the prefix, so two more must follow it.
    EXPECT_EQ(std::count(label.begin(), label.end(), '-'), 3) << label;
}

// Runs the App's start-up in a scratch working directory with these arguments.
class AppStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        // Start-up reads its configuration from the working directory, so each test gets an empty
        // one. The old directory is saved first, to be restored in TearDown.
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(old_dir_); }

    std::shared_ptr<App> start(std::vector<std::string> args) {
        auto services = ServiceContainer::create(std::move(args));
        // Returns the App after the full registration, with the arguments already applied.
        return register_client_services(services);
    }

    ScratchDir dir_;
    std::filesystem::path old_dir_;
};

TEST_F(AppStartup, LiteralAddressesNeedNoResolver) {
    struct Case {
        std::string arg;
        std::string text;
        IpAddress::Family family;
    };
    // Colons belong to an IPv6 address and are not taken as the start of a port: fe80::1:2 must
    // come back whole.
    const std::vector<Case> cases = {
        {"server_addr=192.168.1.10", "192.168.1.10", IpAddress::Family::V4},
        {"server_addr=::1", "::1", IpAddress::Family::V6},
        {"server_addr=fe80::1:2", "fe80::1:2", IpAddress::Family::V6},
    };
    for (const auto& c : cases) {
        auto app = start({"prog", c.arg});
        const GlobalState s = app->get_state();
        EXPECT_EQ(s.server_ip.text(), c.text);
        EXPECT_EQ(s.server_ip.family, c.family);
        EXPECT_EQ(s.app_state, AppState{MainLoading{}});
    }
}

TEST_F(AppStartup, HostNamesGoToTheResolver) {
    auto app = start({"prog", "server_addr=localhost"});
    const std::string text = app->get_state().server_ip.text();
    // Which family localhost resolves to depends on the machine, so either loopback address is
    // accepted.
    EXPECT_TRUE(text == "127.0.0.1" || text == "::1") << text;
}

TEST_F(AppStartup, RegistersItselfAndReadsTheLocalConfiguration) {
    // The file must be in place before start, which reads it once while registering.
    testing::put_file(dir_ / "cfg", R"({"window": {"x": 800.0, "y": 600.0}, "key": "k", "pid": "p7"})");
    auto app = start({"prog", "server_addr=10.0.0.1"});
    EXPECT_EQ(app->services->get<App>(), app);
    const LocalConfig config = app->get_local_config();
    EXPECT_EQ(config.window, (Point{800.0f, 600.0f}));
    EXPECT_EQ(config.pid, "p7");
}

TEST_F(AppStartup, MissingConfigurationKeepsTheDefaults) {
    auto app = start({"prog", "server_addr=10.0.0.1"});
    EXPECT_EQ(app->get_local_config(), LocalConfig{});
    // A missing file is no error, and start-up does not write a default one: the directory is
    // still empty.
    EXPECT_EQ(dir_.names(), std::set<std::string>{});
}

// The record file of a death test, at a path the re-run child computes the same way.
std::filesystem::path death_log(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("quillfen_app_" + name + ".log");
}

TEST(AppStartupDeathTest, UnresolvableAddressesStopTheProcess) {
    struct Case {
        std::string name;
        std::string arg;
    };
    // The NUL case gives its length explicitly, 12 for the key and equals sign, 9 for the address,
    // then the NUL and the x, 23 in all. Built from the literal alone the string would end at the
    // NUL and be a valid address.
    const std::vector<Case> cases = {
        {"unknown_host", "server_addr=no-such-host.invalid"},
        {"with_port", "server_addr=127.0.0.1:63444.invalid"},
        {"nul_byte", std::string{"server_addr=127.0.0.1\0x", 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto log_path = death_log(c.name);
        // A log left by an earlier run could satisfy the search below, so it goes first.
        std::filesystem::remove(log_path);
        // The block runs in a child process that must end with code 1, so its log lives only in
        // the file. The empty pattern accepts whatever it prints to stderr.
        EXPECT_EXIT(
            {
                log::install(log::Level::Trace, log_path);
                auto services = ServiceContainer::create({"prog", c.arg});
                register_client_services(services);
            },
            ::testing::ExitedWithCode(1), "");
        const std::string records = testing::file_text(log_path);
        // Checks that the exit came from the failed address and not from some other error with the
        // same code.
        EXPECT_NE(records.find("ERROR client::app] Unable to resolve server addr"), std::string::npos)
            << records;
        std::filesystem::remove(log_path);
    }
}

}  // namespace
}  // namespace quillfen
