// Animation: timing, steps and end positions of every variant.
#include "toolkit/animation.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace quillfen {
namespace {

using animation::WayStep;

// The three values that Animation::tick changes through its parameters. The defaults are an
// unrotated, unscaled thing at the default Point, so a test row writes only what differs.
struct Pose {
    Point pos;
    float rotation = 0.0f;
    float scale = 1.0f;
};

void tick(Animation& a, Pose& pose, float dt) {
    a.tick(pose.pos, pose.rotation, pose.scale, dt);
}

// Wraps the steps in a Way, which converts to Animation on return. Each step reads as {{x, y,
// rotation, scale}, seconds left}.
Animation way(std::initializer_list<WayStep> steps) {
    return animation::Way{std::deque<WayStep>(steps)};
}

TEST(WayAnimation, OneTickTable) {
    struct Case {
        const char* name;
        Animation animation;
        Pose start;
        float dt;
        Point pos;
        float rotation;
        float scale;
        std::size_t steps_left;
    };
    // With 600 px to go in 1 s, a tick of 1/60 s moves 10 px, turns 90 degrees by 1.5 and adds
    // 1/60 to a scale going from 1 to 2. The row that continues into the next step caps its 0.1 s
    // at 1/60 s first; the first step uses 0.01 s, and the remaining 0.00667 s at 600 px/s gives y
    // = 4.
    const Case cases[] = {
        {"2 px away snaps even with seconds left", way({{{2, 0, 45, 2}, 5.0f}}), {}, 0.01f, {2, 0}, 45, 2, 0},
        {"moves in proportion to the time",
         way({{{600, 0, 90, 2}, 1.0f}}),
         {},
         1.0f / 60,
         {10, 0},
         1.5f,
         1.0f + 1.0f / 60,
         1},
        {"at most 1/60 s of motion per tick", way({{{600, 0, 0, 1}, 1.0f}}), {}, 0.1f, {10, 0}, 0, 1, 1},
        {"time used up snaps", way({{{600, 0, 0, 3}, 0.01f}}), {}, 1.0f / 60, {600, 0}, 0, 3, 0},
        {"continues into the next step with the rest",
         way({{{600, 0, 0, 1}, 0.01f}, {{600, 600, 0, 1}, 1.0f}}),
         {},
         0.1f,
         {600, 600.0f * (1.0f / 60 - 0.01f)},
         0,
         1,
         1},
        {"a step with no time takes none of the tick",
         way({{{50, 0, 0, 1}, 0.0f}, {{50, 600, 0, 1}, 1.0f}}),
         {},
         1.0f / 60,
         {50, 10},
         0,
         1,
         1},
        {"a negative time takes none either",
         way({{{50, 0, 0, 1}, -5.0f}, {{50, 600, 0, 1}, 1.0f}}),
         {},
         1.0f / 60,
         {50, 10},
         0,
         1,
         1},
        {"no time passes: nothing", way({{{600, 0, 0, 1}, 1.0f}}), {}, 0.0f, {0, 0}, 0, 1, 1},
        {"negative frame time: nothing", way({{{600, 0, 0, 1}, 1.0f}}), {}, -1.0f, {0, 0}, 0, 1, 1},
        {"empty queue: nothing", way({}), {{5, 5}, 7, 3}, 0.1f, {5, 5}, 7, 3, 0},
    };
    for (const auto& c : cases) {
        // Ticking uses up the steps, so each row works on a copy of the const table's animation.
        Animation a = c.animation;
        Pose pose = c.start;
        tick(a, pose, c.dt);
        EXPECT_NEAR(pose.pos.x, c.pos.x, 1e-3) << c.name;
        EXPECT_NEAR(pose.pos.y, c.pos.y, 1e-3) << c.name;
        EXPECT_NEAR(pose.rotation, c.rotation, 1e-4) << c.name;
        EXPECT_NEAR(pose.scale, c.scale, 1e-5) << c.name;
        EXPECT_EQ(std::get<animation::Way>(a).steps.size(), c.steps_left) << c.name;
    }
}

// A frame of 0.1 s counts as 1/60 s at most, so a step of one second needs 60 ticks rather than
// 10. The range allows one more tick for rounding in the summed floats, and the limit of 1000 ends
// the loop if the step never finishes. The end position is compared exactly because the last tick
// snaps to the goal instead of adding a fraction.
TEST(WayAnimation, LongFramesStillTakeTheStepsTime) {
    Animation a = way({{{600, 0, 0, 1}, 1.0f}});
    Pose pose;
    int ticks = 0;
    while (!a.is_finished() && ticks < 1000) {
        tick(a, pose, 0.1f);
        ++ticks;
    }
    EXPECT_GE(ticks, 60);
    EXPECT_LE(ticks, 61);
    EXPECT_EQ(pose.pos, (Point{600, 0}));
}

// Input pairs are {target scale, duration}; a key holds {target, duration, elapsed, from}. The
// first key starts from 0.8 and each later one from the target before it, here 1.2, so the scale
// doesn't jump between keys.
TEST(BubbleAnimation, CreateChainsTheKeys) {
    const auto keys = BubbleAnimation::create({{1.2f, 0.1f}, {0.9f, 0.4f}});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], (BubbleAnimation{1.2f, 0.1f, 0.0f, 0.8f}));
    EXPECT_EQ(keys[1], (BubbleAnimation{0.9f, 0.4f, 0.0f, 1.2f}));
    EXPECT_TRUE(BubbleAnimation::create({}).empty());
}

TEST(BubbleAnimation, DefaultBubbleRunsItsKeysToOne) {
    // The pose starts at scale 0, yet the first tick already lands above 0.8: the scale comes from
    // the key's own start value and not from the pose.
    Animation a = Animation::default_bubble();
    Pose pose{{3, 4}, 30, 0.0f};
    tick(a, pose, 0.1f);
    EXPECT_GT(pose.scale, 0.8f);
    EXPECT_LT(pose.scale, 1.1f);
    tick(a, pose, 0.1f);
    EXPECT_EQ(pose.scale, 1.1f) << "the first key ends exactly";
    const auto& keys = std::get<animation::Bubble>(a).keys;
    ASSERT_EQ(keys.size(), 2u);
    // The next key starts at the scale where the first one ended and with no elapsed time, so
    // nothing of the second tick was carried over into it.
    EXPECT_EQ(keys.front().from, 1.1f);
    EXPECT_EQ(keys.front().elapsed, 0.0f);
    for (int i = 0; i < 8; ++i) {
        tick(a, pose, 0.1f);
    }
    EXPECT_EQ(pose.scale, 1.0f);
    EXPECT_TRUE(a.is_finished());
    EXPECT_EQ(pose.pos, (Point{3, 4})) << "a bubble moves only the scale";
    EXPECT_EQ(pose.rotation, 30);
}

// The rows share one animation and build on each other, so their order matters. At t = 0.25 the
// eased part is 4 * 0.25^3 = 0.0625, giving 1.0625; at t = 0.75 it is 1 - 4 * 0.25^3 = 0.9375,
// giving 1.9375. The 5 s tick ends the first key at 2 and loses the rest, so the next 0.5 s puts
// the second key exactly halfway from 2 to 0, at 1.
TEST(BubbleAnimation, EasesInAndOutAndDropsTimeBeyondTheKey) {
    struct Case {
        float dt;
        float scale;
        std::size_t keys_left;
    };
    // One key from 1 to 2 in 1 s, then one from 2 to 0 in 1 s.
    const Case cases[] = {{0.25f, 1.0625f, 2}, {0.5f, 1.9375f, 2}, {5.0f, 2.0f, 1}, {0.5f, 1.0f, 1}};
    Animation a = animation::Bubble{{BubbleAnimation{2, 1, 0, 1}, BubbleAnimation{0, 1, 0, 2}}};
    Pose pose;
    for (const auto& c : cases) {
        tick(a, pose, c.dt);
        EXPECT_FLOAT_EQ(pose.scale, c.scale) << c.dt;
        EXPECT_EQ(std::get<animation::Bubble>(a).keys.size(), c.keys_left) << c.dt;
    }
}

// A zero duration with a zero tick would make elapsed / duration 0 / 0. The key must instead end
// in that tick at its target scale.
TEST(BubbleAnimation, KeyWithoutDurationEndsAtOnce) {
    Animation a = animation::Bubble{{BubbleAnimation{1.5f, 0.0f, 0.0f, 0.8f}}};
    Pose pose;
    tick(a, pose, 0.0f);
    EXPECT_EQ(pose.scale, 1.5f);
    EXPECT_TRUE(a.is_finished());
}

// The Jitter values are {has target, target, speed, radius, centre}. It needs many ticks because
// the targets are random.
TEST(JitterAnimation, WandersInsideItsDiscAndNeverFinishes) {
    Animation a = animation::Jitter{false, {}, 2.0f, 5.0f, {100, 100}};
    Pose pose{{100, 100}, 12, 0.5f};
    float farthest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        tick(a, pose, 0.1f);
        farthest = std::max(farthest, std::hypot(pose.pos.x - 100, pose.pos.y - 100));
        ASSERT_FALSE(a.is_finished());
    }
    // One tick moves 2 px/s * 0.1 s = 0.2 px, which is how far a step may carry the point past a
    // target on the edge of the disc.
    EXPECT_LE(farthest, 5.0f + 0.2f);
    EXPECT_GT(farthest, 1.0f) << "it does wander";
    EXPECT_EQ(pose.rotation, 12);
    EXPECT_EQ(pose.scale, 0.5f);
}

// At 2 px/s, half a second moves 1 px: the cap of 1/60 s that a Way puts on a tick does not apply
// here.
TEST(JitterAnimation, StepsTowardsItsTargetAndPicksANewOneOnArrival) {
    Animation a = animation::Jitter{true, {100, 0}, 2.0f, 5.0f, {}};
    Pose pose;
    tick(a, pose, 0.5f);
    EXPECT_EQ(pose.pos, (Point{1, 0}));
    EXPECT_TRUE(std::get<animation::Jitter>(a).has_target);

    // The target is 0.5 px away, under the arrival distance of 0.75, so it is dropped in this tick
    // although the point only gets to 0.2.
    a = animation::Jitter{true, {0.5f, 0}, 2.0f, 5.0f, {}};
    pose = Pose{};
    tick(a, pose, 0.1f);
    EXPECT_FLOAT_EQ(pose.pos.x, 0.2f);
    EXPECT_FALSE(std::get<animation::Jitter>(a).has_target) << "within 0.75 before the move";

    // Normalising a zero-length direction would divide by zero and give NaN coordinates, so the
    // point must stay where it is.
    a = animation::Jitter{true, {0, 0}, 2.0f, 5.0f, {}};
    pose = Pose{};
    tick(a, pose, 0.1f);
    EXPECT_EQ(pose.pos, (Point{0, 0})) << "no direction at the target";
}

// The first member needs 0.01 s of the first tick, and the rest of that tick is lost rather than
// given to the second member. The finished member stays in the list until the next tick, which
// drops it and runs the second one for 1/60 s: 600 px/s gives y = 10.
TEST(SequenceAnimation, RunsOnlyTheFirstUnfinishedMember) {
    animation::Sequence seq;
    seq.members.push_back(way({{{100, 0, 0, 1}, 0.01f}}));
    seq.members.push_back(way({{{100, 600, 0, 1}, 1.0f}}));
    Animation a = seq;
    Pose pose;
    tick(a, pose, 1.0f / 60);
    EXPECT_EQ(pose.pos, (Point{100, 0})) << "the first member ends; the second waits";
    EXPECT_EQ(std::get<animation::Sequence>(a).members.size(), 2u);
    tick(a, pose, 1.0f / 60);
    EXPECT_EQ(std::get<animation::Sequence>(a).members.size(), 1u) << "finished members drop in the tick";
    EXPECT_NEAR(pose.pos.y, 10.0f, 1e-3);
    EXPECT_FALSE(a.is_finished());
}

// A Static member never finishes, so it keeps the whole sequence unfinished after the empty Way
// before it is used up.
TEST(SequenceAnimation, FinishedWayThenStaticIsNeverFinishedAndStill) {
    animation::Sequence seq;
    seq.members.push_back(way({}));
    seq.members.push_back(animation::Static{});
    Animation a = seq;
    Pose pose{{7, 8}, 9, 2};
    for (int i = 0; i < 5; ++i) {
        tick(a, pose, 0.1f);
    }
    EXPECT_FALSE(a.is_finished());
    EXPECT_EQ(pose.pos, (Point{7, 8}));
    EXPECT_EQ(pose.rotation, 9);
    EXPECT_EQ(pose.scale, 2);
}

// A sequence is finished only when all its members are, even before a tick has dropped them. Its
// final position is that of its last member, so the Way's (1, 2) gives way to the Jitter's centre
// (30, 40). Animations without a position of their own report (0, 0).
TEST(Animation, FinishedAndFinalPositionTable) {
    animation::Sequence two;
    two.members.push_back(way({{{1, 2, 0, 1}, 1}}));
    two.members.push_back(animation::Jitter{false, {}, 2, 5, {30, 40}});
    animation::Sequence done;
    done.members.push_back(way({}));
    done.members.push_back(animation::Bubble{});
    struct Case {
        const char* name;
        Animation animation;
        bool finished;
        Point final_pos;
    };
    const Case cases[] = {
        {"static", animation::Static{}, false, {0, 0}},
        {"jitter", animation::Jitter{false, {}, 2, 5, {30, 40}}, false, {30, 40}},
        {"way", way({{{1, 2, 0, 1}, 1}, {{5, 6, 0, 1}, 1}}), false, {5, 6}},
        {"empty way", way({}), true, {0, 0}},
        {"bubble", Animation::default_bubble(), false, {0, 0}},
        {"empty bubble", animation::Bubble{}, true, {0, 0}},
        {"sequence", two, false, {30, 40}},
        {"sequence of finished members", done, true, {0, 0}},
        {"empty sequence", animation::Sequence{}, true, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.animation.is_finished(), c.finished) << c.name;
        EXPECT_EQ(c.animation.get_final_pos(), c.final_pos) << c.name;
    }
}

// Ticking the copy shortens the time left in its nested Way. The original must keep its full
// second, so a sequence may not share its members with its copies.
TEST(Animation, CopiesAreDeep) {
    animation::Sequence seq;
    seq.members.push_back(way({{{600, 0, 0, 1}, 1}}));
    const Animation original = seq;
    Animation copy = original;
    Pose pose;
    tick(copy, pose, 1.0f / 60);
    EXPECT_EQ(std::get<animation::Way>(std::get<animation::Sequence>(original).members[0]).steps[0].time_left,
              1.0f);
    EXPECT_NE(copy, original);
}

}  // namespace
}  // namespace quillfen
