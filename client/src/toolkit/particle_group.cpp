/*
 * Keeps a group of short-lived particles filled, moving and pruned, all from one update per frame.
 * Each update tops the list up to count around the old centre, lets the animation change the
 * centre and radius, then ages and moves every particle and drops the expired ones. Reaching the
 * target only sets done; emission goes on for as long as update is called.
 */
#include "toolkit/particle_group.hpp"

#include <algorithm>  // minmax, remove_if
#include <cmath>      // fmod, cos, sin, hypot
#include <numbers>    // pi

#include "toolkit/disc_point.hpp"  // spawn points
#include "toolkit/random.hpp"      // the draws

namespace quillfen {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// An integer drawn uniformly from the inclusive range between the two channel values.
unsigned char random_channel(unsigned char a, unsigned char b) {
    const auto [low, high] = std::minmax(a, b);
    // The ends may come in either order, and both can be drawn: 20 and 10 give a span of 11, so 10
    // to 20. Equal ends give that value.
    const unsigned span = static_cast<unsigned>(high - low) + 1u;
    return static_cast<unsigned char>(low + random_u32() % span);
}

Particle emit(const ParticleGroup& group) {
    Particle particle;
    // Draw order: spawn point, lifetime, size, colour, orbit.
    const Point spawn = random_disc_point(group.center, group.radius);
    particle.lifetime = random_f32(group.lifetime.min, group.lifetime.max);
    const float side = random_f32(group.size.min, group.size.max);
    particle.size = Point{side, side};
    if (group.random_color) {
        const unsigned char r = random_channel(group.color_a.r, group.color_b.r);
        const unsigned char g = random_channel(group.color_a.g, group.color_b.g);
        const unsigned char b = random_channel(group.color_a.b, group.color_b.b);
        particle.color = Color{r, g, b, group.color_a.a};
    } else {
        particle.color = group.color_a;
    }
    // Speed and tilt are copied into the particle, so a later change to orbit reaches new
    // particles only, while a change to velocity reaches living drifters too.
    if (group.orbit) {
        particle.orbits = true;
        particle.angle = random_f32(0.0f, group.orbit->max_angle);
        particle.angular_speed = group.orbit->angular_speed;
        particle.tilt = random_f32(0.0f, group.orbit->max_tilt);
    }
    particle.pos = spawn;
    return particle;
}

void move(Particle& particle, const ParticleGroup& group, float dt) {
    if (!particle.orbits) {
        particle.pos.x += group.velocity.x * dt;
        particle.pos.y += group.velocity.y * dt;
        return;
    }
    // Wrapping keeps the angle small, so float precision holds however long the particle circles.
    particle.angle = std::fmod(particle.angle + particle.angular_speed * dt, kTwoPi);
    const float a = group.radius * std::cos(particle.angle);
    const float b = group.radius / 2.0f * std::sin(particle.angle);
    const float c = std::cos(particle.tilt);
    const float s = std::sin(particle.tilt);
    // Turns the ellipse point (a, b) by the tilt, then shifts it to the current centre, replacing
    // the spawn point. Radius 40, angle pi/2 and tilt 0 give 20 pixels below the centre.
    particle.pos = Point{group.center.x + c * a - s * b, group.center.y + s * a + c * b};
}

}  // namespace

void ParticleGroup::update(float dt) {
    while (particles.size() < count) {
        particles.push_back(emit(*this));
    }
    float rotation = 0.0f;
    // The radius goes in as the animation's scale, so orbits resize with it at once; the rotation
    // is discarded.
    animation.tick(center, rotation, radius, dt);
    if (std::hypot(center.x - target.x, center.y - target.y) <= kParticleTargetReach) {
        done = true;
    }
    for (Particle& particle : particles) {
        particle.age += dt;
        move(particle, *this, dt);
    }
    // With lifetime 0.5 and steps of 0.2, a particle goes in its third update, at age 0.6; the
    // next update refills its place.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

}  // namespace quillfen
