// Drawn-card records: pending moves, new motions after the current one, finish actions,
// and the derived names of craft items.
#include "cards/render_card.hpp"

#include <gtest/gtest.h>

#include "cards/render_craft_item.hpp"

namespace quillfen {
namespace {

// Builds a visible card with a fixed id at the given place, already in the middle of the given
// motion, so a test can start from any animation.
RenderCard card_at(Point pos, Animation animation) {
    Card card;
    card.id = "fire_imp";
    RenderCard drawn{Id{"abc"}, card};
    drawn.pos = pos;
    drawn.animation = std::move(animation);
    return drawn;
}

// A way with a step still to play counts as running. An empty way, used further down, counts as
// finished.
const Animation kUnfinishedWay = animation::Way{{animation::WayStep{Way{9, 9, 0, 1}, 1.0f}}};

TEST(RenderCard, BuiltFromACardShowsItsFace) {
    Card card;
    // The id is in camel case on purpose: the picture key becomes its snake case form and the
    // shown name its separate words.
    card.id = "FireImp";
    const RenderCard drawn{Id{"x"}, card};
    EXPECT_EQ(drawn.tex_name, "fire_imp");
    EXPECT_EQ(drawn.name, "Fire Imp");
    EXPECT_EQ(drawn.scale, 1.0f);
    EXPECT_TRUE(drawn.visible);
    EXPECT_EQ(drawn.draw_order, 1);
    EXPECT_TRUE(std::holds_alternative<animation::Static>(drawn.animation));
}

TEST(RenderCard, TransitionSetsThePendingMoveAndReturnsTheChangedCard) {
    RenderCard drawn = card_at({}, animation::Static{});
    const Location from{location::Deck{Id{"me"}}};
    const Location to{location::Hand{Id{"me"}}};
    // The call changes the card in place and also returns the changed card, so both are checked.
    const RenderCard copy = drawn.transition(from, to);
    EXPECT_EQ(drawn.transition_from, from);
    EXPECT_EQ(drawn.transition_to, to);
    EXPECT_EQ(copy.transition_from, from);
    EXPECT_EQ(copy.transition_to, to);
}

TEST(RenderCard, RecalculateAnimationQueuesOrReplaces) {
    const Way target{100, 200, 10, 0.5f};
    // The motion expected when the caller gives none: a single step to the target lasting the 0.7
    // passed to the call below.
    const Animation one_step = Animation::way_to(target, 0.7f);
    animation::Sequence running;
    running.members.push_back(kUnfinishedWay);

    struct Case {
        const char* name;
        Animation current;
        std::optional<Animation> next;
        Animation want;
    };
    animation::Sequence after_way;
    after_way.members = {kUnfinishedWay, one_step};
    animation::Sequence appended = running;
    appended.members.push_back(one_step);
    animation::Sequence bubble_after_way;
    bubble_after_way.members = {kUnfinishedWay, Animation::default_bubble()};
    // Only a way or a sequence is kept and played out before the new motion. Static, jitter and
    // bubble are dropped at once. A running sequence grows by one member instead of being nested
    // in a new one, so two motions in a row stay a flat list.
    const Case cases[] = {
        {"static is replaced", animation::Static{}, std::nullopt, one_step},
        {"jitter is replaced", animation::Jitter{false, {}, 2, 5, {}}, std::nullopt, one_step},
        {"bubble is replaced", Animation::default_bubble(), std::nullopt, one_step},
        {"a way is followed", kUnfinishedWay, std::nullopt, after_way},
        {"a sequence is appended to", running, std::nullopt, appended},
        {"the given motion is used", kUnfinishedWay, Animation::default_bubble(), bubble_after_way},
    };
    for (const auto& c : cases) {
        RenderCard drawn = card_at({1, 1}, c.current);
        // The point, rotation and scale after the motion are written to the card at once, whatever
        // happens to the animation. They differ from the starting point (1, 1), so a skipped write
        // would show.
        drawn.recalculate_animation(target, c.next, Point{5, 6}, 30, 2, 0.7f);
        EXPECT_EQ(drawn.animation, c.want) << c.name;
        EXPECT_EQ(drawn.pos, (Point{5, 6})) << c.name;
        EXPECT_EQ(drawn.rotation, 30) << c.name;
        EXPECT_EQ(drawn.scale, 2) << c.name;
    }
}

TEST(FinishAction, RunsOnceTheAnimationIsFinished) {
    using finish_action::Jitter;
    using finish_action::SetVisible;
    // A way with no steps left is finished, which is what lets the actions run.
    const Animation done = animation::Way{};
    struct Case {
        const char* name;
        Animation animation;
        std::vector<FinishAction> actions;
        bool ran;
        bool visible;
        Animation want;
    };
    // A finished card becomes static even with an empty action list, and that still counts as
    // having run. SetVisible also leaves the card static, so in the last row it replaces the
    // jitter started just before it. In the opposite order the card would end up jittering. The
    // jitter is centred on the card's own position, (40, 50).
    const Case cases[] = {
        {"not finished: nothing", kUnfinishedWay, {SetVisible{false}}, false, true, kUnfinishedWay},
        {"static never finishes", animation::Static{}, {Jitter{}}, false, true, animation::Static{}},
        {"no actions: static", done, {}, true, true, animation::Static{}},
        {"hide", done, {SetVisible{false}}, true, false, animation::Static{}},
        {"show", done, {SetVisible{true}}, true, true, animation::Static{}},
        {"jitter around the card",
         done,
         {Jitter{}},
         true,
         true,
         animation::Jitter{false, {}, 2.0f, 5.0f, {40, 50}}},
        {"in list order", done, {Jitter{}, SetVisible{false}}, true, false, animation::Static{}},
    };
    for (const auto& c : cases) {
        RenderCard drawn = card_at({40, 50}, c.animation);
        drawn.on_finish = c.actions;
        // The result says whether the animation was finished, not whether there were actions to
        // run.
        EXPECT_EQ(run_finish_actions(drawn), c.ran) << c.name;
        EXPECT_EQ(drawn.visible, c.visible) << c.name;
        EXPECT_EQ(drawn.animation, c.want) << c.name;
        // The list is emptied when it runs, so the actions cannot fire again on a later frame.
        // While the animation is unfinished they stay queued.
        EXPECT_EQ(drawn.on_finish.empty(), c.ran || c.actions.empty()) << c.name;
    }
}

TEST(RenderCraftItem, DerivesItsPictureKeyAndName) {
    struct Case {
        const char* id;
        const char* tex_name;
        const char* name;
    };
    // Snake case and camel case ids lead to the same picture key and name, so both spellings find
    // the same picture.
    const Case cases[] = {
        {"fire_shard", "item_fire_shard", "Fire Shard"},
        {"FireShard", "item_fire_shard", "Fire Shard"},
        {"gem", "item_gem", "Gem"},
    };
    for (const auto& c : cases) {
        const RenderCraftItem item{CraftItem{c.id, Tier{2}, std::nullopt}, 7};
        EXPECT_EQ(item.tex_name, c.tex_name);
        EXPECT_EQ(item.name, c.name);
        EXPECT_EQ(item.num, 7u);
        // The item keeps its id exactly as given; only the derived fields are normalised.
        EXPECT_EQ(item.item.ty, c.id);
    }
}

}  // namespace
}  // namespace quillfen
