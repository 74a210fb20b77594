/*
 * Checks the made-up world that the test server offers: a catalogue of cards with an inventory,
 * and the bundle of textures and texts synthesized from it. Card textures are looked up through
 * the catalogue's own cards, while the textures of the screens are a fixed list. Further tests
 * require that a bundle survives encoding, that building it again gives the same checksum, and
 * that the large catalogue only adds cards to the default one.
 */
#include "bundle.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wire/codec.hpp"

namespace quillfen::test_server {
namespace {

// Fails the test on a repeated key, which the set alone would silently merge, and still returns
// the keys that were found.
std::set<std::string> keys_of(const AssetsFile& bundle) {
    std::set<std::string> keys;
    for (const auto& [key, png] : bundle.textures)
        EXPECT_TRUE(keys.insert(key).second) << "repeated texture " << key;
    return keys;
}

TEST(Bundle, HoldsATextureForEveryKeyTheClientDraws) {
    const Catalogue catalogue = default_catalogue();
    const std::set<std::string> keys = keys_of(synthesize_bundle(catalogue));
    for (const char* key : {"card_back",
                            "border",
                            "bg_wood_dark",
                            "cursor",
                            "cursor_active",
                            "cursor_pick",
                            "coin",
                            "coins",
                            "medal",
                            "chain_link",
                            "fireball",
                            "arrow",
                            "upgrade",
                            "pvp_icon",
                            "loot_bag",
                            "item_unknown",
                            "item_cog",
                            "item_sulfur",
                            "item_gem",
                            "card_icon_normal",
                            "card_icon_legendary",
                            "kind_demon",
                            "kind_hero",
                            "kind_special",
                            "sort_up"}) {
        EXPECT_TRUE(keys.contains(key)) << key;
    }
    // Asks each card for its texture name, so a card added to the catalogue is covered without a
    // change here.
    for (const Card& card : catalogue.cards)
        EXPECT_TRUE(keys.contains(card.get_tex_name())) << card.id;
    EXPECT_TRUE(keys.contains("penalty"));
}

TEST(Bundle, CarriesEnglishTextsAndNoSounds) {
    const AssetsFile bundle = synthesize_bundle(default_catalogue());
    EXPECT_TRUE(bundle.sounds.empty());
    for (const char* key :
         {"main_menu.pvp.title", "main_menu.leaders.title", "error.deck_invalid", "game.searching", "cancel",
          "round_ability.MultiplyBank.title", "round_ability.ReduceHands.desc"}) {
        // find returns a null pointer when the language has no text for the key.
        EXPECT_NE(bundle.translations.find(GuiLang::EN, key), nullptr) << key;
    }
}

TEST(Bundle, SurvivesTheCodecAndHasAStableChecksum) {
    const AssetsFile bundle = synthesize_bundle(default_catalogue());
    const auto back = wire::decode<AssetsFile>(wire::encode(bundle));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), bundle);
    // The second bundle is built from scratch, so the build must not depend on anything that
    // varies between runs of it, such as time or unseeded randomness.
    EXPECT_EQ(bundle_crc(bundle), bundle_crc(synthesize_bundle(default_catalogue())));
    EXPECT_NE(bundle_crc(bundle), 0u);
}

TEST(Catalogue, CoversWhatTheScreensDistinguish) {
    const Catalogue c = default_catalogue();
    std::set<Rarity> rarities;
    // Each flag is raised by the first card that shows the trait. Both sides of effect and plain,
    // and of listed and unlisted, have to occur somewhere in the catalogue.
    bool effect = false, plain = false, hero = false, listed = false, unlisted = false, penalty = false,
         recipe = false;
    for (const Card& card : c.cards) {
        rarities.insert(card.rarity);
        (card.effect ? effect : plain) = true;
        (card.is_listed ? listed : unlisted) = true;
        hero |= card.kinds.contains(CardKind::Hero);
        penalty |= card.id == "Penalty";
        recipe |= card.recipe.has_value();
    }
    EXPECT_EQ(rarities.size(), 4u);
    EXPECT_TRUE(effect && plain && hero && listed && unlisted && penalty && recipe);
    EXPECT_EQ(card_count(c.inventory.deck), 32u);
    EXPECT_GT(c.inventory.items.count("sulfur"), 0u);
}

TEST(Catalogue, ALargeOneAddsListedNamedCardsOfTwoKindsAfterTheDefaultWorld) {
    const Catalogue world = default_catalogue();
    const Catalogue large = large_catalogue(1000);
    // The argument is the number of cards added, not the total.
    ASSERT_EQ(large.cards.size(), world.cards.size() + 1000);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < large.cards.size(); ++i) {
        const Card& card = large.cards[i];
        // One set spans the default and the added cards, so an added card may not reuse a default
        // id either.
        EXPECT_TRUE(ids.insert(card.id).second) << "repeated id " << card.id;
        // Indexes below the default size must match the default catalogue card for card; the
        // checks after the continue apply to the added cards only.
        if (i < world.cards.size()) {
            EXPECT_EQ(card, world.cards[i]) << "the default world comes first, unchanged";
            continue;
        }
        EXPECT_TRUE(card.is_listed) << card.id;
        EXPECT_TRUE(card.name.has_value() && !card.name->empty()) << card.id;
        EXPECT_EQ(card.kinds.size(), 2u) << card.id;
        EXPECT_FALSE(card.kinds.contains(CardKind::Hero) || card.kinds.contains(CardKind::Special))
            << card.id;
    }
    // The extra cards enlarge the catalogue but leave the player's inventory as it was.
    EXPECT_EQ(large.inventory, world.inventory);
}

}  // namespace
}  // namespace quillfen::test_server
