/*
 * Steps particle emitters through time and checks how many particles live, where they are born and
 * how they move, grow and fade. Emitter builds a stopped emitter with round numbers, so that
 * counts and speeds can be worked out by hand. Time advances either through World::Step, which
 * also drives emission, or through Simulate on particles that Emit made directly.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

// A new component is already playing, so it is stopped here and each test decides when emission
// begins. Without spread the particles leave straight along the emitter's up axis.
ParticleSystem* Emitter(World& world) {
    GameObject* go = world.CreateGameObject("Dust");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop();
    ps->emissionRate = 20.0f;
    ps->startLifetime = 1.0f;
    ps->startSpeed = 2.0f;
    ps->spreadAngle = 0.0f;
    return ps;
}

TEST(ParticleSystemTest, EmitsAtItsRateUpToTheCapAndDrainsAfterStop) {
    World world;
    ParticleSystem* ps = Emitter(world);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    // One second at 20/s would give 20 particles, so a cap of 15 is reached only in the second
    // half.
    ps->maxParticles = 15;
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);  // half a second at 20/s
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 15);  // capped
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    // One step more than a second, so that even the particle born last outlives its 1 s lifetime.
    for (int i = 0; i < 61; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 0);  // every particle lived out its second
    EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystemTest, ParticlesRiseAlongUpAndFallWithGravity) {
    World world;
    ParticleSystem* ps = Emitter(world);
    ps->startLifetime = 5.0f;
    ps->gravity = 1.0f;
    ps->endSize = 2.0f;
    ps->Emit(1);
    ps->Simulate(0.1f);
    // A copy, because the later Simulate calls change the particle it is compared with.
    const auto first = ps->particles().at(0);
    // Gravity is a multiple of 9.81 m/s²: after 0.1 s the speed is 2 - 0.981 = 1.019.
    EXPECT_NEAR(first.velocity.y, 2.0f - 0.981f, 1e-3f);
    EXPECT_GT(first.position.y, 0.0f);
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    EXPECT_LT(ps->particles().at(0).velocity.y, 0.0f);  // over the top, falling
    EXPECT_GT(ps->particles().at(0).size, first.size);
    EXPECT_LT(ps->particles().at(0).color.a, first.color.a);
}

TEST(ParticleSystemTest, OneShotStopsAfterItsDurationAndPlayOnAwakeStarts) {
    World world;
    GameObject* go = world.CreateGameObject("Puff");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake by default
    EXPECT_TRUE(ps->isPlaying());
    ps->looping = false;
    ps->duration = 0.5f;
    // 40 steps are about 0.67 s, past the 0.5 s duration. Emission has ended but particles remain,
    // and Stop(true) removes them at once where a plain Stop lets them live out.
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Rain's emitter: births fill a box round the (turned, moved) emitter, not one point, and
// the drops keep their colour to the end of their fall.
TEST(ParticleSystemTest, ABoxEmitterSpreadsItsBirthsOverTheBoxAndCanKeepItsAlpha) {
    World world;
    ParticleSystem* ps = Emitter(world);
    ps->transform().SetPosition({10, 5, -3});
    ps->transform().SetLocalEulerAngles({180, 0, 0});
    ps->emitBox = glm::vec3(8, 2, 4);
    ps->fadeWithAge = false;
    ps->maxParticles = 400;
    // Nothing is simulated before the positions are read, so they are the places of birth. The box
    // reaches half its size each way from (10, 5, -3): x from 6 to 14, y from 4 to 6, z from -5 to
    // -1. The half turn about x maps it onto itself.
    ps->Emit(400);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& p : ps->particles()) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(lo, glm::vec3(6, 4, -5)))) << "inside the box";
    EXPECT_TRUE(glm::all(glm::lessThanEqual(hi, glm::vec3(14, 6, -1))));
    EXPECT_TRUE(glm::all(glm::greaterThan(hi - lo, glm::vec3(8, 2, 4) * 0.9f))) << "filling it";
    ps->Simulate(0.9f);
    EXPECT_FLOAT_EQ(ps->particles().at(0).color.a, ps->color.a);
}

}  // namespace
}  // namespace furrow
