// Particle groups: emission up to the count, ageing and removal, drift and orbit, colour
// ranges, and the end of the group at its target.
#include "toolkit/particle_group.hpp"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace quillfen {
namespace {

// A group with fixed lifetime and size, since each range has equal ends, so that tests can expect
// exact numbers. The target lies far from the centre, which keeps the group from ending unless a
// test moves one of them.
ParticleGroup group(std::uint64_t count) {
    ParticleGroup g;
    g.count = count;
    g.center = Point{100, 100};
    g.target = Point{500, 500};
    g.lifetime = FloatRange{1.0f, 1.0f};
    g.size = FloatRange{4.0f, 4.0f};
    g.radius = 10.0f;
    g.color_a = Color{200, 10, 20, 128};
    return g;
}

TEST(ParticleGroup, EmitsUpToTheCountAndReplacesTheDead) {
    ParticleGroup g = group(10);
    g.update(0.1f);
    ASSERT_EQ(g.particles.size(), 10u);
    for (std::size_t i = 0; i < 3; ++i) {
        // New particles have already aged 0.1 in the update that emitted them, so the next one
        // takes these three to 0.2, past 0.15, while the other seven live to 1.
        g.particles[i].lifetime = 0.15f;
    }
    // The position identifies the particle: group() sets no velocity, so a survivor stays where it
    // is.
    const Point fourth = g.particles[3].pos;
    g.update(0.1f);
    ASSERT_EQ(g.particles.size(), 7u) << "dead particles go in the same update";
    EXPECT_EQ(g.particles[0].pos, fourth) << "the others keep their order";
    g.update(0.1f);
    EXPECT_EQ(g.particles.size(), 10u) << "replaced at the start of the next";
    EXPECT_FALSE(g.done);
}

TEST(ParticleGroup, NewParticlesTakeTheGroupsValues) {
    struct Case {
        FloatRange lifetime, size;
        bool random_color;
    };
    const Case cases[] = {{{1, 1}, {4, 4}, false}, {{0.5f, 2}, {1, 8}, false}, {{1, 1}, {4, 4}, true}};
    for (const auto& c : cases) {
        ParticleGroup g = group(200);
        g.lifetime = c.lifetime;
        g.size = c.size;
        g.random_color = c.random_color;
        // Red falls from 200 to 100 while blue rises from 20 to 250, so the range must work
        // whichever end is larger. Green is 10 at both ends and must stay 10.
        g.color_b = Color{100, 10, 250, 0};
        // A step of zero emits the particles without ageing or moving them, so the checks see the
        // values they were born with.
        g.update(0.0f);
        for (const Particle& p : g.particles) {
            EXPECT_FALSE(p.orbits);
            EXPECT_GE(p.lifetime, c.lifetime.min);
            EXPECT_LE(p.lifetime, c.lifetime.max);
            EXPECT_GE(p.size.x, c.size.min);
            EXPECT_LE(p.size.x, c.size.max);
            EXPECT_EQ(p.size.x, p.size.y);
            EXPECT_LE(std::hypot(p.pos.x - 100, p.pos.y - 100), 10.0f + 1e-4f) << "inside the spawn disc";
            EXPECT_EQ(p.color.a, 128) << "alpha of color_a";
            if (c.random_color) {
                EXPECT_GE(p.color.r, 100);
                EXPECT_LE(p.color.r, 200);
                EXPECT_EQ(p.color.g, 10);
                EXPECT_GE(p.color.b, 20);
                EXPECT_LE(p.color.b, 250);
            } else {
                EXPECT_EQ(p.color.r, 200);
                EXPECT_EQ(p.color.b, 20);
            }
        }
    }
}

TEST(ParticleGroup, DriftingParticlesMoveWithTheVelocity) {
    ParticleGroup g = group(1);
    g.velocity = Point{20, -10};
    g.update(0.0f);
    const Point start = g.particles[0].pos;
    // Half a second at (20, -10) per second moves the particle by (10, -5).
    g.update(0.5f);
    EXPECT_FLOAT_EQ(g.particles[0].pos.x, start.x + 10);
    EXPECT_FLOAT_EQ(g.particles[0].pos.y, start.y - 5);
    EXPECT_FLOAT_EQ(g.particles[0].age, 0.5f);
}

TEST(ParticleGroup, OrbitingParticlesCircleATiltedEllipse) {
    ParticleGroup g = group(1);
    // The steps below add up to less than a second, so this one particle lives through the whole
    // test and is not replaced by a fresh one.
    g.lifetime = FloatRange{100, 100};
    // The tiny first and last values hold the starting angle and the tilt near zero; the middle
    // one is a full turn per second.
    g.orbit = ParticleOrbit{1e-6f, 2.0f * std::numbers::pi_v<float>, 1e-6f};
    g.update(0.0f);
    // Use this reference only until the next update, which may add or remove particles; the later
    // checks index the vector again.
    const Particle& p = g.particles[0];
    ASSERT_TRUE(p.orbits);
    EXPECT_EQ(p.angular_speed, 2.0f * std::numbers::pi_v<float>);
    // Angle ~0 and no tilt: on the long axis at (center.x + R, center.y).
    EXPECT_NEAR(p.pos.x, 110, 1e-3);
    EXPECT_NEAR(p.pos.y, 100, 1e-3);
    g.update(0.5f);
    EXPECT_NEAR(g.particles[0].pos.x, 90, 1e-3) << "half way round per half second";
    EXPECT_NEAR(g.particles[0].pos.y, 100, 1e-3);
    // Three quarters of a turn in total: the cosine is 0 and the sine -1, which gives (100, 100 -
    // 5).
    g.update(0.25f);
    EXPECT_NEAR(g.particles[0].pos.x, 100, 1e-3);
    EXPECT_NEAR(g.particles[0].pos.y, 95, 1e-3) << "the short half-axis is R / 2";
    EXPECT_LT(g.particles[0].angle, 2.0f * std::numbers::pi_v<float>);

    // With the angle and speed at zero the particle stays at the end of the long axis, and the
    // quarter turn carries that point from (110, 100) to (100, 110).
    g.particles[0].tilt = std::numbers::pi_v<float> / 2.0f;
    g.particles[0].angle = 0.0f;
    g.particles[0].angular_speed = 0.0f;
    g.update(0.1f);
    EXPECT_NEAR(g.particles[0].pos.x, 100, 1e-3) << "tilted a quarter turn";
    EXPECT_NEAR(g.particles[0].pos.y, 110, 1e-3);
}

TEST(ParticleGroup, CentreMovesByItsAnimationAndTheGroupEndsAtItsTarget) {
    ParticleGroup g = group(3);
    g.target = g.center;
    g.update(0.1f);
    EXPECT_TRUE(g.done) << "already at its target";
    EXPECT_EQ(g.particles.size(), 3u);

    g = group(3);
    g.target = Point{200, 100};
    g.animation = Animation::way_to(Way{200, 100, 0, 30}, 1.0f);
    // The way is linear over one second, so one frame covers a sixtieth of it: the centre goes
    // from 100 to about 101.67 and the radius from 10 to about 10.33.
    g.update(1.0f / 60);
    EXPECT_FALSE(g.done);
    EXPECT_NEAR(g.center.x, 100 + 100.0f / 60, 1e-3);
    EXPECT_NEAR(g.radius, 10 + 20.0f / 60, 1e-3) << "the scale output drives the radius";
    // At about 1.67 pixels a frame, the centre is near 198.33 after 59 frames, the first time it
    // is within 2 pixels. The limit of 70 stops the loop if the group never ends.
    for (int i = 0; i < 70 && !g.done; ++i) {
        g.update(1.0f / 60);
    }
    EXPECT_TRUE(g.done);
    EXPECT_NEAR(g.center.x, 200, 2.0f) << "done within 2 pixels, before the last step snaps";
}

}  // namespace
}  // namespace quillfen
