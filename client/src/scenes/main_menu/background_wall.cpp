/*
 * Computes the wall's grid and the state changes of its cards as plain values; the caller ticks
 * the animations in between. A launch marks a card and hands back the place it left, that place
 * later becomes the slot given to wall_fly_in, and wall_drop_departed erases by the mark.
 */
#include "scenes/main_menu/background_wall.hpp"

#include <algorithm>  // stable_partition
#include <variant>    // the animation's variant

#include "model/id.hpp"
#include "model/rarity.hpp"
#include "toolkit/random.hpp"

namespace quillfen::main_menu {

float wall_card_scale(float screen_width) {
    if (screen_width >= 2000.0f)
        return 0.8125f;
    if (screen_width >= 1500.0f)
        return 0.6875f;
    if (screen_width >= 800.0f)
        return 0.5625f;
    return 0.4375f;
}

WallLayout wall_layout(Point screen) {
    WallLayout layout;
    layout.scale = wall_card_scale(screen.x);
    const float w = kWallCardWidth * layout.scale;
    const float h = kWallCardHeight * layout.scale;
    float x = 0.0f;
    float y = 0.0f;
    // Needs a positive card size to advance. With w = h = 100 on a 250 by 250 screen, x takes 0,
    // 100 and 200, where 200 + 50 is no longer below 250, and y takes the same values, giving nine
    // slots.
    while (!(y > screen.y || x - w / 2.0f > screen.x)) {
        layout.slots.push_back(Point{x, y});
        if (x + w / 2.0f < screen.x) {
            x += w;
        } else {
            x = 0.0f;
            y += h;
        }
    }
    return layout;
}

bool wall_launch_due(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now) {
    // The cast drops the fraction, so 2.9 seconds count as 2 and a launch is first due at 3.
    return std::chrono::duration_cast<std::chrono::seconds>(now - last).count() > kWallLaunchAfterSeconds;
}

std::optional<RenderCard> wall_random_card(const std::vector<Card>& catalogue, Point pos, float scale) {
    if (catalogue.empty())
        return std::nullopt;
    return wall_card(catalogue[random_below(catalogue.size())], pos, scale);
}

RenderCard wall_card(Card card, Point pos, float scale) {
    card.rarity = static_cast<Rarity>(random_index4());
    RenderCard drawn(Id::random(), std::move(card));
    drawn.pos = pos;
    drawn.scale = scale;
    drawn.shadow = true;
    drawn.visible = true;
    return drawn;
}

Point wall_send_off(RenderCard& card, Point away) {
    // For a card still in flight this is the point it has reached, not its slot.
    const Point left = card.pos;
    card.remove_when_finished = true;
    card.animation =
        Animation::way_to(Way{away.x, away.y, kWallAwayRotation, card.scale}, kWallFlightSeconds);
    return left;
}

void wall_fly_in(RenderCard& card, Point from, Point slot) {
    card.pos = from;
    card.rotation = kWallAwayRotation;
    card.animation = Animation::way_to(Way{slot.x, slot.y, 0.0f, card.scale}, kWallFlightSeconds);
}

void wall_leaving_last(std::vector<RenderCard>& cards) {
    std::stable_partition(cards.begin(), cards.end(),
                          [](const RenderCard& card) { return !card.remove_when_finished; });
}

std::optional<Point> wall_launch(std::vector<RenderCard>& cards, Point away) {
    if (cards.empty())
        return std::nullopt;
    const Point left = wall_send_off(cards[random_below(cards.size())], away);
    wall_leaving_last(cards);
    return left;
}

bool wall_drop_departed(std::vector<RenderCard>& cards) {
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        const auto* way = std::get_if<animation::Way>(&it->animation);
        // A card that has flown in also has an ended path, so the mark is needed to keep it.
        if (it->remove_when_finished && way != nullptr && way->steps.empty()) {
            // base() points one past the element a reverse iterator names, so it is advanced
            // first. The erase invalidates the iterator, hence the return.
            cards.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

}  // namespace quillfen::main_menu
