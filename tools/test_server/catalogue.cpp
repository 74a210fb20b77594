/*
 * Builds by hand the fixed world that the test server's replies draw on, and enlarges it on
 * request. default_catalogue fills one value from the card and item tables, then adds a profile,
 * inventory, leader board and market that refer to those cards by id and rarity. large_catalogue
 * starts from that same world and appends generated cards, leaving the rest as it was. Nothing is
 * random or shared, so repeated calls give equal, independent values.
 */
#include "catalogue.hpp"

#include <utility>  // std::move

namespace quillfen::test_server {

namespace {

// Leaves effect, trigger, recipe and name at the defaults of Card until the caller fills them in;
// the tier is 1 unless changed afterwards.
Card make_card(std::string id, Rarity rarity, std::int64_t attack, std::int64_t debuff, CardKinds kinds,
               bool listed) {
    Card card;
    card.id = std::move(id);
    card.rarity = rarity;
    card.attack = attack;
    card.debuff = debuff;
    card.kinds = std::move(kinds);
    card.tier = Tier{1};
    card.is_listed = listed;
    return card;
}

Card with_effect(Card card, CardEffect effect, EffectTrigger trigger) {
    card.effect = std::move(effect);
    card.trigger = trigger;
    return card;
}

std::vector<Card> cards() {
    using enum CardKind;
    std::vector<Card> out;
    out.push_back(with_effect(make_card("fire_imp", Rarity::Normal, 3, 1, {Demon}, true),
                              CardEffect{card_effect::DrawCardsFromDeck{1}}, EffectTrigger::OnPlay));
    out.push_back(make_card("orc_grunt", Rarity::Normal, 4, 0, {Orc}, true));
    out.push_back(make_card("peasant", Rarity::Normal, 1, 1, {Peasant, Human}, true));
    out.push_back(make_card("elf_archer", Rarity::Rare, 5, 2, {Elf}, true));
    out.push_back(with_effect(make_card("dead_knight", Rarity::Rare, 6, 1, {Dead}, true),
                              CardEffect{card_effect::SummonCard{"skeleton"}}, EffectTrigger::OnPlay));
    Card guard = with_effect(make_card("royal_guard", Rarity::Epic, 7, 3, {Human, Royal}, true),
                             CardEffect{card_effect::ChanceBuffSelfAttack{3, 25.0f}}, EffectTrigger::OnTouch);
    // The one card of the default world with a recipe, so it is the only one a scripted craft can
    // answer for.
    guard.recipe = Recipe{{{"gem", 1}, {"cog", 2}}};
    out.push_back(std::move(guard));
    out.push_back(with_effect(make_card("frost_dragon", Rarity::Legendary, 10, 4, {Dragon, Magical}, true),
                              CardEffect{card_effect::BuffAttackSameKind{5}}, EffectTrigger::EachTurn));
    // Unlisted, so market_page does not offer it, but it has to stay in the table: dead_knight's
    // effect summons it by this id.
    out.push_back(make_card("skeleton", Rarity::Normal, 1, 0, {Dead}, false));
    Card hero = with_effect(make_card("hero_king", Rarity::Legendary, 8, 2, {Hero, Royal}, false),
                            CardEffect{card_effect::MultiplyBank{1.5f}}, EffectTrigger::OnRoundStart);
    hero.name = "King Aldric";
    out.push_back(std::move(hero));
    out.push_back(make_card("Penalty", Rarity::Normal, -5, 0, {Special}, false));
    return out;
}

// The order counts: default_catalogue stocks the inventory by index, so sulfur must stay 0, cog 1
// and gem 2.
std::vector<CraftItem> items() {
    return {
        CraftItem{"sulfur", Tier{1}, std::nullopt},
        CraftItem{"cog", Tier{1}, std::nullopt},
        CraftItem{"gem", Tier{2}, Recipe{{{"sulfur", 3}, {"cog", 1}}}},
    };
}

// Kinds a generated card takes two of; Hero and Special change how a card plays.
constexpr CardKind kBulkKinds[] = {CardKind::Demon, CardKind::Orc,   CardKind::Human,  CardKind::Elf,
                                   CardKind::Dead,  CardKind::Royal, CardKind::Dragon, CardKind::Magical};
// bulk_card indexes this with n % 4, so that divisor must change with the number of entries.
constexpr Rarity kBulkRarities[] = {Rarity::Normal, Rarity::Rare, Rarity::Epic, Rarity::Legendary};

// Derives everything from n, so a number gives the same card on each run. The second kind lies 1
// to 7 places after the first, a gap that grows by one every 8 cards and wraps, so the two never
// coincide. Card 13, for example, is Rare with attack 5, debuff 1 and tier 2; its kinds are
// entries 5 and (13 + 1 + 1) % 8 = 7, Royal and Magical.
Card bulk_card(std::size_t n) {
    constexpr std::size_t kinds = std::size(kBulkKinds);
    const auto i = static_cast<std::int64_t>(n);
    Card card =
        make_card("bulk_" + std::to_string(n), kBulkRarities[n % 4], 1 + i % 9, i % 4,
                  {kBulkKinds[n % kinds], kBulkKinds[(n + 1 + n / kinds % (kinds - 1)) % kinds]}, true);
    card.name = "Bulk card " + std::to_string(n);
    card.tier = Tier{static_cast<std::int16_t>(1 + n % 3)};
    if (n % 3 == 0) {
        card.effect = CardEffect{card_effect::DrawCardsFromDeck{static_cast<std::uint64_t>(1 + i % 3)}};
        card.trigger = EffectTrigger::OnPlay;
    }
    return card;
}

}  // namespace

Catalogue large_catalogue(std::size_t extra) {
    Catalogue c = default_catalogue();
    c.cards.reserve(c.cards.size() + extra);
    for (std::size_t n = 0; n < extra; ++n)
        c.cards.push_back(bulk_card(n));
    return c;
}

std::uint64_t card_count(const InventoryCardCollection& cards) {
    std::uint64_t n = 0;
    for (const auto& [key, count] : cards.map)
        n += count;
    return n;
}

Catalogue default_catalogue() {
    Catalogue c;
    c.cards = cards();
    c.items = items();

    c.profile.id = Id{"tester"};
    c.profile.gold = 5000;
    c.profile.public_ = PlayerPublicProfile{Id{"tester"}, "Tester", 1200, 10, 6, 4};
    c.profile.key = LoginKey{"tester-key"};

    c.inventory.id = "tester";
    // Entries are keyed by id and rarity together, so fire_imp can stand here twice. The counts
    // must add up to 32: 6 + 6 + 6 + 5 + 4 + 3 + 1 + 1.
    c.inventory.deck.map = {
        {{"fire_imp", Rarity::Normal}, 6},        {{"orc_grunt", Rarity::Normal}, 6},
        {{"peasant", Rarity::Normal}, 6},         {{"elf_archer", Rarity::Rare}, 5},
        {{"dead_knight", Rarity::Rare}, 4},       {{"royal_guard", Rarity::Epic}, 3},
        {{"frost_dragon", Rarity::Legendary}, 1}, {{"fire_imp", Rarity::Epic}, 1},
    };
    c.inventory.cards.map = {
        {{"orc_grunt", Rarity::Normal}, 3},
        {{"elf_archer", Rarity::Normal}, 2},
        {{"frost_dragon", Rarity::Epic}, 1},
    };
    c.inventory.items.add(CraftItemStack{c.items[0], 12});
    c.inventory.items.add(CraftItemStack{c.items[1], 5});
    c.inventory.items.add(CraftItemStack{c.items[2], 1});
    c.inventory.is_fresh = false;
    c.inventory.updated = 1700000000000;

    c.leaders = {{0, "Tester", 1200}, {1, "Rival", 1150}, {2, "Novice", 900}};

    c.market = {
        MarketLot{Id{"lot1"}, MarketEntry{market_entry::Card{"fire_imp", Rarity::Rare}}, 150, 1, "Rival",
                  Id{"rival"}, 0},
        MarketLot{Id{"lot2"}, MarketEntry{market_entry::Item{"sulfur"}}, 40, 4, "Novice", Id{"novice"}, 0},
        MarketLot{Id{"lot3"}, MarketEntry{market_entry::Card{"frost_dragon", Rarity::Legendary}}, 9000, 1,
                  "Rival", Id{"rival"}, 0},
    };
    c.online = 42;
    return c;
}

}  // namespace quillfen::test_server
