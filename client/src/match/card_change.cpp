#include "match/card_change.hpp"

#include <cmath>     // the flight's direction
#include <cstdint>   // numbers
#include <numbers>   // pi
#include <optional>  // the colour of a change
#include <string>    // what an effect is about
#include <variant>   // changes

#include "core/app/app.hpp"            // effects
#include "core/app/effect_sprite.hpp"  // the fireball
#include "toolkit/palette.hpp"         // colours by role
#include "toolkit/rect.hpp"            // the start band
#include "toolkit/saturate.hpp"        // bonuses held in range

namespace quillfen {

namespace {

constexpr float kIntensity = 0.7f;
constexpr float kFlightTime = 0.7f;
constexpr float kFireballSize = 64.0f;
// Most effects in flight at once: a burst of changes beyond it changes the numbers alone.
constexpr std::size_t kMaxEffects = 256;

// The point an animation ends at, when it has one.
std::optional<Point> end_point(const Animation& animation) {
    if (const auto* jitter = std::get_if<animation::Jitter>(&animation))
        return jitter->origin;
    if (const auto* way = std::get_if<animation::Way>(&animation)) {
        if (way->steps.empty())
            return std::nullopt;
        return Point{way->steps.back().way.x, way->steps.back().way.y};
    }
    if (const auto* sequence = std::get_if<animation::Sequence>(&animation)) {
        if (sequence->members.empty())
            return std::nullopt;
        return end_point(sequence->members.back());
    }
    return std::nullopt;
}

// Changes the card; the effect's colour, or none for a change shown without one.
std::optional<Color> change_numbers(Card& card, const ChangeCard& change) {
    return std::visit(
        [&](const auto& c) -> std::optional<Color> {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, change_card::ModifyAttack>) {
                card.attack_bonus = saturating_add(card.attack_bonus, c.value);
                return palette::kAttack;
            } else if constexpr (std::is_same_v<T, change_card::ModifyDeBuff>) {
                card.debuff_bonus = saturating_add(card.debuff_bonus, c.value);
                return palette::kDebuff;
            } else if constexpr (std::is_same_v<T, change_card::SetAttack>) {
                card.attack = c.attack;
                card.attack_bonus = c.bonus;
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, change_card::SetDeBuff>) {
                card.debuff = c.debuff;
                card.debuff_bonus = c.bonus;
                return std::nullopt;
            } else {
                card.rarity = c.rarity;
                return palette::kGold;
            }
        },
        static_cast<const ChangeCard::wire_variant&>(change));
}

}  // namespace

Point effect_target(const RenderCard& card) {
    return end_point(card.animation).value_or(card.pos);
}

void apply_card_change(App& app, RenderCard& card, const ChangeCard& change, Point screen) {
    const Point start = Rect{0.0f, -screen.y / 2.0f, screen.x, screen.y / 2.0f}.get_random_point();
    const Point end = effect_target(card);
    const float theta = std::atan2(start.y - end.y, start.x - end.x);
    const std::optional<Color> color = change_numbers(card.card, change);
    if (!color)
        return;
    // One effect of a kind per card in flight: more changes of the same kind coalesce into
    // it, since the card's face shows their sum.
    std::string about = card.id.text;
    about += ':';
    about += std::to_string(color->r) + "," + std::to_string(color->g) + "," + std::to_string(color->b);
    auto sprites = app.effects.lock();
    if (sprites->size() >= kMaxEffects)
        return;
    for (const EffectSprite& flying : *sprites) {
        if (!flying.finished && flying.about == about)
            return;
    }
    EffectSprite sprite;
    sprite.about = std::move(about);
    sprite.texture = "fireball";
    sprite.shader = CardShader{"highlight", UniformMap{{"u_color", *color}, {"u_intensity", kIntensity}}};
    sprite.animation = Animation::way_to(Way{end.x, end.y, 0.0f, 1.0f}, kFlightTime);
    sprite.pos = start;
    sprite.size = Point{kFireballSize, kFireballSize};
    sprite.rotation = theta * 180.0f / std::numbers::pi_v<float> + 90.0f;
    sprite.remove_when_finished = true;
    sprites->push_back(std::move(sprite));
}

}  // namespace quillfen
