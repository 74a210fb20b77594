/*
 * Holds the client's shared state and the operations that change it. State edits pass through one
 * function that applies the edit and its consequences, such as packets for the server, under a
 * single lock. Inventories and loaders are built before their locks are taken and then swapped in,
 * which keeps the locked stretches short. Startup settles the server address and loads the local
 * configuration.
 */
#include "core/app/app.hpp"

#include <utility>  // move
#include <variant>  // state variants

#include "core/app/warn_once.hpp"
#include "lib/fatal.hpp"
#include "lib/log.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

namespace {

// The deck size a match needs.
constexpr std::size_t kDeckSize = 32;

// The request that entering a search state asks for, if it is one.
std::optional<Packet> search_request(const AppState& state) {
    // Bot searches carry the difficulty stored in the state; the others need no data.
    if (is_state<app_state::SearchGame>(state))
        return packet::GameRequest{};
    if (is_state<app_state::SearchRandomGame>(state))
        return packet::GameRandomRequest{};
    if (const auto* bot = std::get_if<app_state::SearchBotGame>(&state))
        return packet::GameBotRequest{bot->difficulty};
    if (const auto* bot = std::get_if<app_state::SearchRandomBotGame>(&state))
        return packet::GameRandomBotRequest{bot->difficulty};
    return std::nullopt;
}

}  // namespace

App::App(std::shared_ptr<ServiceContainer> registry, std::vector<std::shared_ptr<Scene>> list)
    : services(std::move(registry)), build_label(make_build_label()), scenes(std::move(list)) {}

// Joins version, architecture, system and profile with dashes, so a Linux build on x86-64 with
// NDEBUG defined ends in "-X86_64-Linux-release".
std::string App::make_build_label() {
#if defined(__aarch64__) || defined(__arm64__)
    constexpr std::string_view arch = "AArch64";
#elif defined(__x86_64__)
    constexpr std::string_view arch = "X86_64";
#else
    constexpr std::string_view arch = "Unknown";
#endif
#if defined(__APPLE__)
    constexpr std::string_view os = "macOS";
#elif defined(__linux__)
    constexpr std::string_view os = "Linux";
#else
    constexpr std::string_view os = "Unknown";
#endif
#ifdef NDEBUG
    constexpr std::string_view profile = "release";
#else
    constexpr std::string_view profile = "debug";
#endif
    std::string label{kClientVersion};
    for (std::string_view part : {arch, os, profile}) {
        label += '-';
        label += part;
    }
    return label;
}

void App::startup() {
    const std::string text =
        services->get_option_value("server_addr").value_or(std::string{kDefaultServerHost});
    const ResolveResult resolved = resolve_server_address(text);
    // Both failures go to fatal, and the code below counts on it not returning: std::get would
    // throw on a result holding an error.
    if (const auto* error = std::get_if<ResolveError>(&resolved)) {
        if (*error == ResolveError::NoIpAddress)
            fatal(kAppTarget, "Unable to resolve server ip");
        fatal(kAppTarget, "Unable to resolve server addr");
    }
    const IpAddress ip = std::get<IpAddress>(resolved);
    alter_state([&](GlobalState& s) { s.server_ip = ip; });
    local_config.assign(read_local_config(files.config));
}

GlobalState App::get_state() const {
    return state.snapshot();
}

// Tests the one field under the lock instead of copying the whole state, as get_state does.
bool App::quitting() const {
    const auto current = state.lock();
    return is_state<app_state::Quit>(current->app_state);
}

// The old state is copied before the edit so that the consequences can tell entering a state from
// staying in it. The lock is held throughout, so other threads see the edit and its consequences
// as one change. The returned copy can differ from what the edit asked for: PvpSelect with a
// 31-card deck comes back as MainMenu with an error.
GlobalState App::alter_state(const StateEdit& edit) {
    auto current = state.lock();
    const AppState old = current->app_state;
    edit(*current);
    apply_consequences(old, *current);
    return *current;
}

void App::apply_consequences(const AppState& old, GlobalState& current) {
    auto outbox = services->get<Outbox>();
    if (is_state<app_state::PvpSelect>(current.app_state)) {
        // The inventory lock is taken while the caller holds the state lock. Code that holds the
        // inventory lock must therefore not call alter_state, or the two locks are taken in
        // opposite orders and can deadlock. The size check applies once an inventory is present.
        const auto view = inventory.lock();
        if (view->has_value() && (*view)->deck.map.size() != kDeckSize) {
            current.error = "error.deck_invalid";
            current.app_state = app_state::MainMenu{};
        }
    }
    const AppState& cur = current.app_state;
    // Requests go out on entering the market, so edits made while it is open do not ask again.
    if (!is_state<app_state::Market>(old) && is_state<app_state::Market>(cur))
        outbox->send(
            packet::MarketRequest{MarketFilter{0, MarketSort::NoSort, SortDirection::Desc, std::nullopt}});
    // Moving from one search state straight to another sends nothing; the request belongs to the
    // step from a state that is not a search.
    if (!is_search_state(old)) {
        if (auto request = search_request(cur))
            outbox->send(*request);
    }
}

GlobalState App::set_app_state(AppState next) {
    return alter_state([&](GlobalState& s) { s.app_state = next; });
}

GlobalState App::set_main_menu() {
    return set_app_state(app_state::MainMenu{});
}

std::shared_ptr<Scene> App::get_active_scene() const {
    // The state is copied and its lock released at the end of this line, before the scene list is
    // locked. The first scene in list order that accepts the state wins.
    const AppState current = state.lock()->app_state;
    const auto list = scenes.lock();
    for (const auto& scene : *list) {
        if (scene->is_applied(current))
            return scene;
    }
    return nullptr;
}

void App::set_loading(std::optional<std::string> caption, bool cancellable) {
    // The loader is centred across and raised 64 pixels above the middle: (960, 476) on a 1920 x
    // 1080 screen.
    const Point screen = rl().screen_size;
    std::optional<Loader> fresh =
        Loader::create(std::move(caption), cancellable, screen.x * 0.5f, screen.y * 0.5f - 64.0f);
    loader.lock()->swap(fresh);
    // The indicator shown before is released here, after the lock.
}

void App::set_loaded() {
    std::optional<Loader> shown;
    // Swapping in an empty optional hides the indicator; the old one is destroyed on return, when
    // the lock is already released.
    loader.lock()->swap(shown);
}

void App::set_inventory(PlayerInventory inv) {
    const std::uint64_t copies = copy_count(inv.cards);
    const std::uint64_t deck_copies = copy_count(inv.deck);
    // The limit is checked by subtraction, so that adding two huge counts cannot overflow. The
    // first test guarantees that the subtraction does not wrap below zero.
    if (copies > kMaxInventoryCopies || deck_copies > kMaxInventoryCopies - copies) {
        log::error(kAppTarget, "Inventory of more than {} card copies: ignored", kMaxInventoryCopies);
        return;
    }
    // The collection is expanded first because the deck's expansion is given it as the cards
    // already taken. If either fails, the inventory shown before stays.
    auto cards = get_card_collection(std::move(inv.cards));
    auto deck = cards ? get_card_collection(std::move(inv.deck), &*cards) : std::nullopt;
    if (!cards || !deck)
        return;

    std::string name;
    if (const auto shown = profile.snapshot()) {
        name = shown->public_.name;
    } else {
        // A missing profile does not hold the inventory back; it is shown with an empty player
        // name.
        log::warn(kAppTarget, "Inventory arrived before the profile: no player name");
    }

    std::optional<PlayerLocalInventory> view = PlayerLocalInventory{};
    view->id = std::move(inv.id);
    view->player_name = std::move(name);
    view->deck = std::move(*deck);
    view->cards = std::move(*cards);
    view->items = std::move(inv.items);
    inventory.lock()->swap(view);
    // The view shown before is released here, after the lock.
}

std::optional<CardCollection<RenderCard>> App::get_card_collection(
    InventoryCardCollection counts, const CardCollection<RenderCard>* taken) const {
    return expand_card_counts(
        std::move(counts), [this](const std::string& key) { return catalogue.find(key); }, taken);
}

// Returns false when the packet could not be sent, leaving the inventory unchanged; having nothing
// to move counts as success. The lock is held from the check to the edit, so two calls cannot both
// move the same card.
bool App::alter_inventory(const RenderCard& card, Outbox& outbox) {
    auto view = inventory.lock();
    if (!view->has_value())
        return true;
    PlayerLocalInventory& inv = **view;
    // A card already moved (or replaced by a newer inventory) must not be moved twice.
    if (!inv.deck.map.contains(card.id))
        return true;
    // The server hears of the move first: one it never heard of is not shown.
    if (!outbox.send(packet::RequestInventoryCardToBackpack{card.card.id, card.card.rarity}))
        return false;
    // The card is copied into the collection before the deck's entry is erased, which matters if
    // the caller's reference points at that entry.
    inv.cards.add(card.id, card);
    inv.regroup_cards();
    inv.deck.erase(card.id);
    inv.deck.rebuild();
    return true;
}

void App::remove_items(const std::vector<std::pair<std::string, std::uint64_t>>& items) {
    auto view = inventory.lock();
    if (!view->has_value())
        return;
    (*view)->items.remove_items(items);
}

std::optional<CraftItem> App::get_item_by(const std::string& id) const {
    auto found = craft_items.find(id);
    if (!found) {
        // Asked for every frame that shows it: said once per id.
        static WarnOnce unlisted(kAppTarget);
        if (unlisted.first(id))
            log::warn(kAppTarget, "Craft item \"{}\" is not listed", id);
        return std::nullopt;
    }
    return std::move(found->item);
}

void App::dismiss_warning(const std::string& shown) {
    alter_state([&](GlobalState& s) {
        // The error is cleared only if it is still the one the player saw, so a different one
        // raised meanwhile stays.
        if (s.error == shown)
            s.error.reset();
    });
}

LocalConfig App::get_local_config() const {
    return local_config.snapshot();
}

}  // namespace quillfen
