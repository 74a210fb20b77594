/*
 * Covers the card record: its byte layout, the errors it reports on bad input, the attack and
 * debuff values it shows, and the names and effect sentence derived from it. Most tests start from
 * a card with just an id and set the fields they need. The wire tests share one 17-byte card,
 * whose offsets the error test reuses to damage a chosen field. The value tests work on the card
 * directly, without encoding.
 */
#include "model/card.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Returns a card with all other fields at their defaults, so a test depends just on what it sets
// itself.
Card plain(std::string id) {
    Card c;
    c.id = std::move(id);
    return c;
}

TEST(Card, SeventeenByteCardAndForms) {
    Card c = plain("x");
    c.attack = 1;
    c.rarity = Rarity::Rare;
    c.tier = Tier{1};
    c.is_listed = true;
    // Id length and 'x', attack 1 zigzagged to 2, rarity 1 at index 8, tier 1 zigzagged to 2 at
    // index 12, and the listed flag last. Absent options and empty lists still take one zero byte
    // each.
    const Bytes bytes{1, 120, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1};
    EXPECT_EQ(wire::encode(c), bytes);
    EXPECT_EQ(wire::encoded_size(c), 17u);
    EXPECT_EQ(wire::decode<Card>(bytes).value(), c);
    // The debug form of a card shows its id alone, so equal text does not mean equal cards.
    EXPECT_EQ(wire::to_text(c), "(\"x\")");
    EXPECT_EQ(wire::to_text(std::pair<Id, Card>{Id{"a"}, plain("q\"")}), "(Id(\"a\"), (\"q\\\"\"))");

    const Card hidden = Card::placeholder();
    // One byte shorter than the card above because the empty id is just its zero length. The lone
    // 2 is tier 1.
    EXPECT_EQ(wire::encode(hidden), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(hidden.rarity, Rarity::Normal);
}

TEST(Card, CarriedFieldsSurviveDecodeCopyEncode) {
    Card c = plain("fire_imp");
    c.attack_ids = {Id{"a"}, Id{"b"}};
    c.debuff_ids = {Id{"c"}};
    // A present false differs from an absent flag, so the round trip must keep both the presence
    // and the value.
    c.optional_flag = false;
    c.name = "Imp";
    c.effect = CardEffect{card_effect::ChanceBuffAttackKind{CardKind::Demon, 3, 25.0f}};
    c.trigger = EffectTrigger::OnRoundStart;
    c.kinds = {CardKind::Demon};
    c.recipe = Recipe{{{"sulfur", 2}}};
    c.debuff = -5;
    const Bytes bytes = wire::encode(c);
    auto back = wire::decode<Card>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    const Card copy = back.value();
    EXPECT_EQ(copy, c);
    EXPECT_EQ(wire::encode(copy), bytes);

    // A kind sent twice is kept once.
    const Bytes twice{1, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 4, 0, 0, 0};
    auto dragon = wire::decode<Card>(twice);
    ASSERT_TRUE(dragon.ok()) << wire::to_text(dragon.error());
    EXPECT_EQ(dragon.value().kinds, CardKinds{CardKind::Dragon});
}

TEST(Card, DecodeErrorsNameTheirType) {
    const Bytes good{1, 120, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1};
    // Replaces the single byte at the given index with one or more bytes and keeps the rest; the +
    // 1 skips the replaced byte. The index must be within the good bytes. Turning an absent option
    // into a present one needs two bytes: at 10, {1, 29} means an effect is there, with index 29.
    auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> replacement) {
        Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at));
        b.insert(b.end(), replacement);
        b.insert(b.end(), good.begin() + static_cast<std::ptrdiff_t>(at) + 1, good.end());
        return b;
    };
    // The 0xC3 row ends in the middle of a two-byte character, so the error has no length, unlike
    // a plainly wrong byte. The 0xFC row holds the value 0, but a 16-bit tier refuses the 32-bit
    // marker whatever the value is.
    const std::pair<Bytes, wire::WireError> cases[] = {
        {with(8, {4}), wire::UnexpectedVariant{"Rarity", 0, 3, 4}},
        {with(13, {1, 11}), wire::UnexpectedVariant{"CardKind", 0, 10, 11}},
        {with(10, {2}), wire::UnexpectedVariant{"Option", 0, 1, 2}},
        {with(10, {1, 29}), wire::UnexpectedVariant{"CardEffect", 0, 28, 29}},
        {with(11, {1, 6}), wire::UnexpectedVariant{"EffectTrigger", 0, 5, 6}},
        {with(16, {2}), wire::InvalidBooleanValue{2}},
        {with(15, {1, 2}), wire::InvalidBooleanValue{2}},
        {with(0, {1, 0xC3}), wire::Utf8{0, std::nullopt}},
        {with(12, {0xFC, 0, 0, 0, 0}),
         wire::InvalidIntegerType{wire::IntegerType::I16, wire::IntegerType::I32}},
        {Bytes(good.begin(), good.end() - 1), wire::UnexpectedEnd{1}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(wire::decode<Card>(cases[i].first).error(), cases[i].second) << i;
}

// Base and bonus are used for attack and for debuff alike, and both must give the shown number.
struct QualityCase {
    Rarity rarity;
    CardKinds kinds;
    std::int64_t base;
    std::int64_t bonus;
    std::int64_t shown;
};

TEST(Card, ShownAttackAndDebuffScaleByRarity) {
    // Rarity multiplies the base by 1, 2, 3 or 4, then the bonus is added unscaled: Epic gives 3 x
    // 3 + 1 = 10. For Legendary, the largest base times 4 is clamped to the maximum, and adding 1
    // then wraps to the minimum.
    const QualityCase cases[] = {
        {Rarity::Normal, {}, 3, 1, 4},
        {Rarity::Rare, {}, 3, 1, 7},
        {Rarity::Epic, {CardKind::Demon}, 3, 1, 10},
        {Rarity::Legendary, {}, 3, 1, 13},
        {Rarity::Legendary, {CardKind::Hero}, 3, 1, 4},
        {Rarity::Rare, {CardKind::Special, CardKind::Orc}, 3, 1, 4},
        // The sums wrap; the scaling clamps first.
        {Rarity::Normal, {}, 1, kMax, kMin},
        {Rarity::Legendary, {}, kMax, 1, kMin},
        {Rarity::Legendary, {}, kMin, -1, kMax},
        {Rarity::Epic, {CardKind::Hero}, kMax, kMax, -2},
    };
    for (const auto& q : cases) {
        Card c = plain("x");
        c.rarity = q.rarity;
        c.kinds = q.kinds;
        c.attack = q.base;
        c.attack_bonus = q.bonus;
        c.debuff = q.base;
        c.debuff_bonus = q.bonus;
        EXPECT_EQ(c.get_quality_attack(), q.shown) << q.base << " " << q.bonus;
        EXPECT_EQ(c.get_quality_debuff(), q.shown) << q.base << " " << q.bonus;
    }
}

TEST(Card, NamesTextureKeysAndEffectTexts) {
    // A set name wins even when empty; otherwise the id is turned into title case. The texture key
    // ignores the name and comes from the id in snake case, so "FireDragon" and "fire_dragon"
    // share one key.
    const std::tuple<const char*, std::optional<std::string>, const char*, const char*> names[] = {
        {"fire_dragon", std::nullopt, "Fire Dragon", "fire_dragon"},
        {"FireDragon", std::string{"Old Wyrm"}, "Old Wyrm", "fire_dragon"},
        {"fire_dragon", std::string{}, "", "fire_dragon"},
        {"_- ", std::nullopt, "", ""},
        {"", std::nullopt, "", ""},
    };
    for (const auto& [id, name, shown, tex] : names) {
        Card c = plain(id);
        c.name = name;
        EXPECT_EQ(c.get_name(), shown) << id;
        EXPECT_EQ(c.get_tex_name(), tex) << id;
    }

    Card c = plain("x");
    c.rarity = Rarity::Legendary;
    c.trigger = EffectTrigger::OnPlay;
    // A trigger without an effect yields nothing, and so does an effect without a trigger below.
    // With both, the pair holds the trigger text first.
    EXPECT_FALSE(c.get_effect_text());
    c.effect = CardEffect{card_effect::BuffAttackSameKind{5}};
    EXPECT_EQ(c.get_effect_text(),
              (std::pair<std::string, std::string>{"On play", "Buff same card type\nfor +15 attack each"}));
    c.trigger.reset();
    EXPECT_FALSE(c.get_effect_text());
}

}  // namespace
}  // namespace quillfen
