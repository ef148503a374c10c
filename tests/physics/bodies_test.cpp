// Bodies: falling and resting, forces in their modes, explosions, bad input.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/physics/scene.h"

using namespace test;

// Drops, pushes and spins single boxes and compares their position and velocity after a set number
// of steps with values worked out by hand. Tests that measure a push switch gravity off, so that
// only the push shows. Tests that loop over cases reset the engine first, which keeps one case's
// bodies out of the next. The last test feeds in bad values and counts the messages they leave in
// the captured log.
TEST(Bodies, BoxFallsAndComesToRestOnTheGround) {
    Ground();
    GameObject* box = Box({0, 5, 0});
    Steps(240);
    // The box is 1 high, so its centre rests half of that above the ground.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

TEST(Bodies, ForceModesChangeVelocityAsExpected) {
    struct Case {
        // Force and Acceleration are scaled by the step time, Force and Impulse are divided by the
        // mass. A push of 10 on 2 kg thus gives 0.1, 0.2, 5 and 10 in the order of the rows.
        ForceMode mode;
        float expected;  // speed after one step of 0.02 s for a push of 10 on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* box = Box({0, 10, 0}, {1, 1, 1}, 2);
        Rigidbody* rb = box->GetComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1, 0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << int(c.mode);
    }
}

TEST(Bodies, ExplosionPushesAwayAndTheModifierLifts) {
    struct Case {
        float upwards;
        bool lifts;
    } cases[] = {{0, false}, {3, true}};
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* box = Box({2, 0, 0});
        Rigidbody* rb = box->GetComponent<Rigidbody>();
        rb->setUseGravity(false);
        // The blast sits at the origin, level with the box, so without the modifier the push runs
        // purely along x.
        rb->AddExplosionForce(10, {0, 0, 0}, 6, c.upwards, ForceMode::Impulse);
        Steps(1);
        Vector3 v = rb->velocity();
        EXPECT_GT(v.x, 0.1f);
        // The lift has to be a real share of the push, at least half the sideways speed, not just
        // a trace above zero.
        if (c.lifts) EXPECT_GT(v.y, 0.5f * v.x);
        else EXPECT_NEAR(v.y, 0, 1e-3f);
    }
    // Outside the radius nothing happens.
    Engine::Reset();
    // The near face is at 9.5, well beyond the radius of 6.
    Rigidbody* far = Box({10, 0, 0})->GetComponent<Rigidbody>();
    far->setUseGravity(false);
    far->AddExplosionForce(10, {0, 0, 0}, 6, 3, ForceMode::Impulse);
    Steps(1);
    EXPECT_FLOAT_EQ(far->velocity().magnitude(), 0);
}

TEST(Bodies, KinematicBodyFollowsMovePositionAndIgnoresForces) {
    GameObject* box = Box({0, 0, 0});
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    rb->setIsKinematic(true);
    // On a free body this would add 100 to the speed and carry it off during the steps below.
    rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    rb->MovePosition({1, 2, 3});
    Steps(1);
    EXPECT_EQ(box->transform()->position(), (Vector3{1, 2, 3}));
    // More steps without a new target: the body must stay exactly where it was moved, with no
    // speed left over from the move.
    Steps(10);
    EXPECT_EQ(box->transform()->position(), (Vector3{1, 2, 3}));
}

TEST(Bodies, MassSwapKeepsTheMotion) {
    Rigidbody* rb = Box({0, 10, 0}, {1, 1, 1}, 10)->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({3, 0, 0});
    // The velocity is what stays, not the momentum: at 3 m/s the momentum grows from 30 to 600.
    rb->setMass(200);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-3f);
    EXPECT_FLOAT_EQ(rb->mass(), 200);
}

TEST(Bodies, FrozenAxesAndAngularLimit) {
    Rigidbody* rb = Box({0, 10, 0})->GetComponent<Rigidbody>();
    // Gravity is left on, so only the frozen axis can keep the box at y = 10.
    rb->setConstraints(FreezePositionY);
    rb->setAngularVelocity({0, 50, 0});
    Steps(30);
    EXPECT_NEAR(rb->transform()->position().y, 10, 1e-3f);
    // The spin of 50 has to be cut to the limit of 7; the 0.001 is for rounding.
    EXPECT_LE(rb->angularVelocity().magnitude(), 7.001f);
}

TEST(Bodies, SleepAndWake) {
    Rigidbody* rb = Box({0, 10, 0})->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST(Bodies, BadInputIsRefusedAndTheWorldKeepsStepping) {
    // Capturing starts before the first bad value so that the counts below include all of them.
    Debug::StartCapture();
    Ground();
    GameObject* box = Box({0, 3, 0});
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    const float nan = std::nanf("");
    rb->setVelocity({nan, 0, 0});
    rb->AddForce({0, nan, 0});
    // The whole position is refused, not just its x: the box keeps falling from where it was and
    // lands at 0.5.
    box->transform()->setPosition({nan, 1, 0});
    GameObject* flat = GameObject::Create("Flat");
    // Zero and negative sizes are replaced by a tiny one with a message, which is counted below as
    // at least one.
    flat->AddComponent<BoxCollider>()->setSize({0, -1, 2});
    // Both triangles are bad: the first has its three corners on one line, the second names vertex
    // 7 of a mesh with three.
    flat->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2, 0, 1, 7});
    Steps(120);
    EXPECT_TRUE(std::isfinite(box->transform()->position().x));
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    // Exactly one message for the one bad call, although 120 steps follow it.
    EXPECT_EQ(Debug::CountCaptured("invalid velocity"), 1);
    EXPECT_EQ(Debug::CountCaptured("invalid force"), 1);
    EXPECT_EQ(Debug::CountCaptured("invalid position"), 1);
    EXPECT_EQ(Debug::CountCaptured("dropped 2 bad triangles"), 1);
    EXPECT_GE(Debug::CountCaptured("using 0.001"), 1);
}
