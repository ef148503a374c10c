// Particle systems: emitting, rate, stop with children, clear and simulate.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

namespace {

// Makes a system that emits nothing by itself, so a test's counts come only from what it asks for.
// The lifetime of 10 s outlasts the short runs below unless a test shortens it.
eng::ParticleSystem* makeSystem(const char* name, eng::GameObject* parent = nullptr) {
    auto* go = eng::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform());
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->startLifetime = 10;
    ps->rateOverTime = 0;
    return ps;
}

TEST(Particles, EmitStopAndClearReachChildren) {
    auto* root = makeSystem("Root");
    auto* child = makeSystem("Child", root->gameObject());
    root->Emit(5);
    child->Emit(3);
    EXPECT_EQ(root->particleCount(), 5);
    root->Clear();   // with children
    EXPECT_EQ(child->particleCount(), 0);
    root->rateOverTime = child->rateOverTime = 20;
    // Sixty headless frames make one second, so a rate of 20 gives about 20 particles; the
    // tolerance allows for frame rounding.
    eng::Engine::HeadlessFrames(60);
    EXPECT_NEAR(root->particleCount(), 20, 2);
    EXPECT_NEAR(child->particleCount(), 20, 2);
    root->Stop();   // children too; live particles stay
    int left = child->particleCount();
    // In half a second no particle reaches its 10 s lifetime, so an unchanged count shows that
    // emission has ended in the child.
    eng::Engine::HeadlessFrames(30);
    EXPECT_FALSE(child->isEmitting());
    EXPECT_EQ(child->particleCount(), left);
    root->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(root->isStopped());
    EXPECT_TRUE(child->isStopped());
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST(Particles, RateAndLifetime) {
    struct Case {
        float rate, seconds, lifetime;
        int expected;
    };
    // The expected count is the rate times the shorter of run time and lifetime: 30 per second
    // over 2 s gives 60, but with a lifetime of 0.5 s only the last 15 are still alive.
    const Case cases[] = {{10, 1, 10, 10}, {30, 2, 10, 60}, {30, 2, 0.5f, 15}, {0, 2, 10, 0}};
    for (const Case& c : cases) {
        auto* ps = makeSystem("Sparks");
        ps->setEmissionRate(c.rate);
        ps->startLifetime = c.lifetime;
        ps->Simulate(c.seconds);
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << c.rate << " per s over " << c.seconds;
        EXPECT_EQ(ps->emissionRate(), c.rate);
        eng::Destroy(ps->gameObject());
        // Runs a frame after Destroy so that the old system is gone before the next case makes its
        // own.
        eng::Engine::HeadlessFrames(1);
    }
}

TEST(Particles, OneShotSystemFinishesAndCapsItsCount) {
    auto* ps = makeSystem("Burst");
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.5f;
    ps->maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
    // These 1.5 s cover the 0.5 s duration plus the 0.5 s lifetime of the last particle, so the
    // system must be both stopped and empty.
    eng::Engine::HeadlessFrames(90);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(Particles, APooledEffectPlaysAgainWhenSwitchedBackOn) {
    auto* ps = makeSystem("Pooled");
    ps->burstCount = 6;
    ps->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
    // No frame runs in between: switching the object on must itself start the system and emit the
    // burst.
    EXPECT_EQ(ps->particleCount(), 6);
    // Without playOnAwake the same switch off and on must leave the system stopped.
    ps->playOnAwake = false;
    ps->Stop();
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_FALSE(ps->isEmitting());
}

TEST(Particles, GravityPullsWorldParticlesDown) {
    auto* ps = makeSystem("Drop");
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->shapeRadius = 0;
    ps->Emit(1);
    eng::Engine::HeadlessFrames(60);
    ASSERT_EQ(ps->particleCount(), 1);
    // Starting at rest at the origin, a particle falls ½ · 9.81 · 1² = 4.9 m in one second. The
    // tolerance covers the error of moving it in frame-sized steps.
    EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f, 0.4f);
}

}  // namespace
