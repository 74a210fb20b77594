/*
 * Advances motion one frame at a time by rewriting the caller's position, rotation and scale in
 * place. Animation::tick picks the helper for the variant held, and a Sequence passes the call on
 * to its front member. Progress is kept inside the animation: completed steps and keys are popped
 * from their queues, and an empty queue is what is_finished reports. replace_way reads the
 * progress still left before it overwrites the whole animation.
 */
#include "toolkit/animation.hpp"

#include <algorithm>  // min, clamp
#include <cmath>      // hypot

#include "toolkit/disc_point.hpp"  // Jitter targets

namespace quillfen {

namespace {

// Cubic ease in and out of t in [0, 1].
float ease_in_out_cubic(float t) {
    // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.0625, t = 0.75 gives rest =
    // 0.5 and so 1 - 0.125 / 2 = 0.9375.
    if (t < 0.5f) {
        return 4.0f * t * t * t;
    }
    const float rest = 2.0f - 2.0f * t;
    return 1.0f - rest * rest * rest / 2.0f;
}

void tick_jitter(animation::Jitter& jitter, Point& pos, float dt) {
    if (!jitter.has_target) {
        jitter.target = random_disc_point(jitter.origin, jitter.radius);
        jitter.has_target = true;
    }
    const float dx = jitter.target.x - pos.x;
    const float dy = jitter.target.y - pos.y;
    const float dist = std::hypot(dx, dy);
    // At distance zero there is no direction, and the division would write NaN into the position.
    if (dist > 0.0f) {
        pos.x += dx / dist * jitter.speed * dt;
        pos.y += dy / dist * jitter.speed * dt;
    }
    // This is the distance from before the move above; clearing the flag leaves the draw of a new
    // target to the next tick.
    if (dist <= kJitterReach) {
        jitter.has_target = false;
    }
}

void tick_way(animation::Way& way, Point& pos, float& rotation, float& scale, float dt) {
    if (way.steps.empty()) {
        return;
    }
    // After a slow frame the path runs late instead of jumping: a dt of 0.1 still advances it by
    // 1/60 s.
    float remaining = std::min(dt, kWayMaxStep);
    // The negated test also stops a NaN dt, which std::min hands through, besides zero and
    // negative ones.
    if (!(remaining > 0.0f)) {
        return;
    }
    while (!way.steps.empty()) {
        animation::WayStep& step = way.steps.front();
        const Way& target = step.way;
        const float time = step.time_left;
        const float dx = target.x - pos.x;
        const float dy = target.y - pos.y;
        const float dist = std::hypot(dx, dy);
        // A step queued with no time (or less) completes without using any of this tick.
        const float used = std::max(0.0f, std::min(time, remaining));
        step.time_left = time - used;
        // Arriving by distance sets rotation and scale at once too, however much time the step had
        // left. The pose is copied out before the pop, which ends the life of step and target.
        if (dist <= kWaySnap || step.time_left <= 0.0f) {
            pos = Point{target.x, target.y};
            rotation = target.rotation;
            scale = target.scale;
            way.steps.pop_front();
            // Time the step did not need goes to the next one: with 0.010 s left in a tick of
            // 0.016, the next step gets 0.006.
            remaining -= used;
            if (remaining > 0.0f) {
                continue;
            }
            return;
        }
        // Here dist is above kWaySnap and time above used, so neither division meets zero. Each
        // tick covers used / time of what remains, which keeps the speed even: 100 pixels with 0.5
        // s left move 3.33 in 1/60 s, and so do the 96.67 left after it.
        pos.x += dx / dist * (dist / time) * used;
        pos.y += dy / dist * (dist / time) * used;
        rotation += (target.rotation - rotation) / time * used;
        scale += (target.scale - scale) / time * used;
        return;
    }
}

void tick_bubble(animation::Bubble& bubble, float& scale, float dt) {
    if (bubble.keys.empty()) {
        return;
    }
    BubbleAnimation& key = bubble.keys.front();
    key.elapsed += dt;
    // A key without duration (or a NaN ratio) ends at once instead of scaling by NaN.
    float t = key.duration > 0.0f ? key.elapsed / key.duration : 1.0f;
    // Only NaN differs from itself, so the comparison sends it to 1 and the key ends.
    t = t == t ? std::clamp(t, 0.0f, 1.0f) : 1.0f;
    scale = key.from + ease_in_out_cubic(t) * (key.to - key.from);
    if (t >= 1.0f) {
        // Lands on the exact end value, free of rounding from the easing; time beyond the key's
        // duration is not carried into the next key.
        scale = key.to;
        bubble.keys.pop_front();
    }
}

}  // namespace

namespace animation {

bool operator==(const Sequence& a, const Sequence& b) {
    return a.members == b.members;
}

}  // namespace animation

std::deque<BubbleAnimation> BubbleAnimation::create(const std::vector<std::pair<float, float>>& keys) {
    std::deque<BubbleAnimation> queue;
    float from = kBubbleStart;
    for (const auto& [to, duration] : keys) {
        queue.push_back(BubbleAnimation{to, duration, 0.0f, from});
        from = to;
    }
    return queue;
}

void Animation::tick(Point& pos, float& rotation, float& scale, float dt) {
    if (auto* jitter = std::get_if<animation::Jitter>(this)) {
        tick_jitter(*jitter, pos, dt);
    } else if (auto* way = std::get_if<animation::Way>(this)) {
        tick_way(*way, pos, rotation, scale, dt);
    } else if (auto* bubble = std::get_if<animation::Bubble>(this)) {
        tick_bubble(*bubble, scale, dt);
    } else if (auto* sequence = std::get_if<animation::Sequence>(this)) {
        auto& members = sequence->members;
        // Dropping happens before the tick, so a member that ends in this tick is removed in the
        // next one, when its successor starts. A Static or Jitter never finishes and holds back
        // whatever follows it.
        while (!members.empty() && members.front().is_finished()) {
            members.erase(members.begin());
        }
        if (!members.empty()) {
            members.front().tick(pos, rotation, scale, dt);
        }
    }
}

bool Animation::is_finished() const {
    if (const auto* way = std::get_if<animation::Way>(this)) {
        return way->steps.empty();
    }
    if (const auto* bubble = std::get_if<animation::Bubble>(this)) {
        return bubble->keys.empty();
    }
    if (const auto* sequence = std::get_if<animation::Sequence>(this)) {
        return std::all_of(sequence->members.begin(), sequence->members.end(),
                           [](const Animation& member) { return member.is_finished(); });
    }
    return false;
}

Point Animation::get_final_pos() const {
    if (const auto* jitter = std::get_if<animation::Jitter>(this)) {
        return jitter->origin;
    }
    if (const auto* way = std::get_if<animation::Way>(this)) {
        // Completed steps are gone from the queue, so the end point can be read only while a step
        // remains.
        return way->steps.empty() ? Point{} : Point{way->steps.back().way.x, way->steps.back().way.y};
    }
    if (const auto* sequence = std::get_if<animation::Sequence>(this)) {
        return sequence->members.empty() ? Point{} : sequence->members.back().get_final_pos();
    }
    return Point{};
}

Animation Animation::default_bubble() {
    return animation::Bubble{BubbleAnimation::create({{1.1f, 0.2f}, {0.95f, 0.3f}, {1.0f, 0.5f}})};
}

Animation Animation::way_to(const ::quillfen::Way& target, float time) {
    return animation::Way{{animation::WayStep{target, time}}};
}

namespace {

// The time left of the step in flight: the front step of the first unfinished path.
float time_in_flight(const Animation& animation) {
    if (const auto* way = std::get_if<animation::Way>(&animation)) {
        return way->steps.empty() ? 0.0f : way->steps.front().time_left;
    }
    if (const auto* sequence = std::get_if<animation::Sequence>(&animation)) {
        for (const Animation& member : sequence->members) {
            if (!member.is_finished()) {
                // Only the first unfinished member counts; if it is a Bubble, Jitter or Static the
                // result is 0, even with a path queued behind it.
                return time_in_flight(member);
            }
        }
    }
    return 0.0f;
}

}  // namespace

void Animation::replace_way(const ::quillfen::Way& target, float time, bool keep_pace) {
    // Must be read before the assignment below destroys the old path. With time 0.3, a step with
    // 0.5 s left keeps 0.5, while one with 0.1 s left gets 0.3.
    const float left = keep_pace ? time_in_flight(*this) : 0.0f;
    *this = way_to(target, std::max(time, left));
}

}  // namespace quillfen
