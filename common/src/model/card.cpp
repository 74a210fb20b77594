/*
 * Derives a card's shown name, texture key, stats and effect text from its fields on each call;
 * attack and debuff share one rule, quality().
 */
#include "model/card.hpp"

#include "lib/case_conversion.hpp"

namespace quillfen {

namespace {

// Two's-complement wrapping addition, done in unsigned arithmetic to stay defined.
std::int64_t wrapping_add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t quality(const Card& card, std::int64_t base, std::int64_t bonus) {
    // These kinds skip scale(), so rarity has no effect: base 5 and bonus 2 give 7 at every
    // rarity.
    if (is_unscaled(card.kinds))
        return wrapping_add(base, bonus);
    // Rarity scales the base alone; the bonus is added afterwards at face value.
    return wrapping_add(bonus, scale(card.rarity, base));
}

}  // namespace

Card Card::placeholder() {
    Card card;
    card.tier = Tier{1};
    card.rarity = Rarity::Normal;
    return card;
}

std::string Card::get_name() const {
    return name ? *name : to_title_case(id);
}

std::string Card::get_tex_name() const {
    return to_snake_case(id);
}

std::int64_t Card::get_quality_attack() const {
    return quality(*this, attack, attack_bonus);
}

std::int64_t Card::get_quality_debuff() const {
    return quality(*this, debuff, debuff_bonus);
}

std::optional<std::pair<std::string, std::string>> Card::get_effect_text() const {
    if (!effect || !trigger)
        return std::nullopt;
    // The check above makes both dereferences valid.
    return std::pair{std::string{get_text(*trigger)}, effect->get_text(rarity, kinds)};
}

}  // namespace quillfen
