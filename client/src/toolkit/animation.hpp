// animation: the one description of motion in the client. Every animated thing owns an
// Animation and ticks it once per frame; the animation writes the new position, rotation
// and scale into the caller's fields. Five variants: Static, Jitter (a slow wander in a
// disc), Way (straight, evenly timed moves through queued poses), Bubble (eased scale
// keys) and Sequence (members run one after another). Cloning is a deep copy.
#pragma once

#include <deque>    // step and key queues
#include <utility>  // (to, duration) pairs
#include <variant>  // the variant
#include <vector>   // sequence members, bubble key lists

#include "toolkit/point.hpp"  // positions
#include "toolkit/way.hpp"    // target poses

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// One key of a scale animation: from `from` to `to` in `duration` seconds.
struct BubbleAnimation {
    float to = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float from = 0.0f;

    friend bool operator==(const BubbleAnimation&, const BubbleAnimation&) = default;

    // The key queue of (to, duration) pairs: each key starts at the previous key's `to`,
    // the first at 0.8; wrap it in animation::Bubble.
    static std::deque<BubbleAnimation> create(const std::vector<std::pair<float, float>>& keys);
};

// Scale the first bubble key starts from.
inline constexpr float kBubbleStart = 0.8f;
// Most motion a Way applies per tick, whatever the frame time (seconds).
inline constexpr float kWayMaxStep = 1.0f / 60.0f;
// A Way step closer than this to its target (pixels) completes at once.
inline constexpr float kWaySnap = 3.0f;
// A Jitter within this distance of its target (pixels) picks a new one.
inline constexpr float kJitterReach = 0.75f;

struct Animation;

namespace animation {

// Nothing moves; never finished.
struct Static {
    friend bool operator==(const Static&, const Static&) = default;
};

// Wanders at `speed` pixels per second towards random targets inside the disc of `radius`
// around `origin`; never finished.
struct Jitter {
    bool has_target = false;
    Point target;
    float speed = 0.0f;
    float radius = 0.0f;
    Point origin;

    friend bool operator==(const Jitter&, const Jitter&) = default;
};

// One queued pose of a Way and the seconds left to reach it.
struct WayStep {
    ::quillfen::Way way;
    float time_left = 0.0f;

    friend bool operator==(const WayStep&, const WayStep&) = default;
};

// Moves through the queued poses; finished when the queue is empty.
struct Way {
    std::deque<WayStep> steps;

    friend bool operator==(const Way&, const Way&) = default;
};

// Scale keys one at a time; finished when the queue is empty.
struct Bubble {
    std::deque<BubbleAnimation> keys;

    friend bool operator==(const Bubble&, const Bubble&) = default;
};

// Members run one after another, finished ones dropped from the front; finished when
// every member is (an empty list is).
struct Sequence {
    std::vector<Animation> members;

    friend bool operator==(const Sequence&, const Sequence&);
};

}  // namespace animation

struct Animation : std::variant<animation::Static, animation::Jitter, animation::Way, animation::Bubble,
                                animation::Sequence> {
    using variant::variant;
    Animation() : variant(animation::Static{}) {}

    // Advances by dt seconds and writes only what the variant moves.
    void tick(Point& pos, float& rotation, float& scale, float dt);
    // Static and Jitter never; Way and Bubble when their queue is empty; Sequence when
    // every member is.
    bool is_finished() const;
    // Where the animation ends: Jitter its origin, Way its last step, Sequence its last
    // member's; (0, 0) for Static, Bubble, an empty Way or an empty Sequence.
    Point get_final_pos() const;

    // The standard pop-in: 0.8 to 1.1 in 0.2 s, to 0.95 in 0.3 s, to 1.0 in 0.5 s.
    static Animation default_bubble();
    // A Way of one step to the pose in time seconds.
    static Animation way_to(const ::quillfen::Way& target, float time);

    // A layout's move: becomes a one-step Way to the pose in time seconds, replacing the
    // path in progress rather than queueing behind it, so a thing laid out again and again
    // never flies to a place it no longer has. With keep_pace, a step in flight with more
    // time left keeps that time: a relayout re-aims a flight without hurrying it.
    void replace_way(const ::quillfen::Way& target, float time, bool keep_pace);
};

}  // namespace quillfen
