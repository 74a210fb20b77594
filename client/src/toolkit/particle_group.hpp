// particle_group: a particle effect: a moving centre that keeps `count` small coloured
// squares alive around it, each living a random time, either drifting with a common
// velocity or circling the centre on a tilted ellipse. The centre moves by its Animation
// (whose scale output drives the radius); the group is done once the centre is within
// 2 pixels of its target. The owner updates it every frame, drops it when done, and
// draws every particle as a filled rectangle (pos, size) in its colour. Main thread only.
#pragma once

#include <cstdint>   // the count
#include <optional>  // the orbit
#include <vector>    // particles

#include <raylib.h>  // Color

#include "toolkit/animation.hpp"  // the centre's motion
#include "toolkit/point.hpp"      // positions and sizes

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// How new particles circle the centre: start angles from [0, max_angle), ellipse tilts
// from [0, max_tilt), both radians and above 0.
struct ParticleOrbit {
    float max_angle = 0.0f;
    float angular_speed = 0.0f;  // radians per second
    float max_tilt = 0.0f;
};

struct Particle {
    bool orbits = false;
    float angle = 0.0f;  // on the ellipse, radians
    float angular_speed = 0.0f;
    float tilt = 0.0f;  // of the ellipse, radians
    Point pos;          // top-left of the drawn square
    Point size;
    Color color{};
    float lifetime = 0.0f;  // seconds
    float age = 0.0f;       // seconds since emission
};

// A range [min, max] a value is drawn from.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

// A group whose centre comes within this distance of its target (pixels) is done.
inline constexpr float kParticleTargetReach = 2.0f;

struct ParticleGroup {
    std::vector<Particle> particles;  // in emission order
    std::optional<ParticleOrbit> orbit;
    Animation animation;
    Point center;
    Point target;
    Point velocity;  // pixels per second added to drifting particles
    std::uint64_t count = 0;
    FloatRange lifetime;
    FloatRange size;
    float radius = 0.0f;  // of the spawn disc and the ellipse's long half-axis
    bool random_color = false;
    Color color_a{};
    Color color_b{};  // its alpha is not used
    bool done = false;

    // Emits up to count, moves the centre, ages and moves the particles, drops the dead.
    void update(float dt);
};

}  // namespace quillfen
