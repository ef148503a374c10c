// The physics and navigation test scripts: grip and slide, the trail's end, the trigger-eased
// speed and the compass arrow.
#include <gtest/gtest.h>

#include "devtools/PhysicsTestScripts.h"
#include "devtools/ShootingScripts.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/devices/gamepad.h"

namespace {

// Checks small driving and navigation scripts one at a time, with no game round around them. The
// tests build their own objects, set fields or a virtual gamepad axis, and read back the resulting
// fields or transforms. The slide judge is called directly, while the other scripts are driven by
// passing frames, so the frame counts here are part of what is tested.
void frames(int n) { eng::Engine::HeadlessFrames(n); }

TEST(slideMan, SlidesAboveBothLimitsAndGripsBelowEitherLowMark) {
    // Between the low and high limits the earlier state holds: 20 degrees at 20 m/s keeps sliding
    // if it slid and keeps gripping if it gripped. A slide starts only with both values high, but
    // 4 m/s or 5 degrees alone ends it.
    struct Case {
        float angle, speed;
        bool wasSliding, sliding;
    } cases[] = {
        {40, 20, false, true}, {20, 20, true, true}, {20, 20, false, false}, {40, 4, true, false},
        {5, 20, true, false},  {30, 20, false, false},  // at the limit is not above it
    };
    eng::GameObject* car = eng::GameObject::Create("car");
    auto* s = car->AddComponent<slideMan>();
    frames(1);
    for (const Case& c : cases) {
        // Judge reads the previous state as well as writing it, so each row sets it first.
        s->sladissa = c.wasSliding;
        s->Judge(c.angle, c.speed);
        EXPECT_EQ(s->sladissa, c.sliding) << c.angle << " deg " << c.speed << " m/s";
    }
}

TEST(DebugDrawMe, StopsAfterItsCopies) {
    eng::GameObject* mark = eng::GameObject::Create("mark");
    mark->AddComponent<IsLethal>();
    auto* trail = eng::GameObject::Create("trail")->AddComponent<DebugDrawMe>();
    trail->drawable = mark;
    trail->frequency = 0.1f;
    // Two seconds leave time for about twenty copies at 0.1 s each, so stopping at ten comes from
    // the copy count, not from lack of time.
    frames(120);
    EXPECT_EQ(trail->maxCopies, 0);
    EXPECT_EQ(eng::FindObjectsOfType<IsLethal>().size(), 11u);  // the original and ten copies
}

TEST(LerpOnSpacebarScript, ReachesPlusAndMinusMaxOverItsDuration) {
    eng::Gamepads::ConnectVirtual(0);
    auto* lerp = eng::GameObject::Create("lerp")->AddComponent<LerpOnSpacebarScript>();
    frames(2);
    eng::Gamepads::SetVirtualAxis(0, eng::GamepadAxis::RightTrigger, 1.0f);
    frames(75);  // a little over the one second it takes
    EXPECT_FLOAT_EQ(lerp->currSpeed, 10.0f);
    // Releasing the trigger eases to minus the maximum, not to zero, and the whole way from 10 to
    // -10 fits in the same duration.
    eng::Gamepads::SetVirtualAxis(0, eng::GamepadAxis::RightTrigger, 0.0f);
    frames(75);
    EXPECT_FLOAT_EQ(lerp->currSpeed, -10.0f);
    eng::Gamepads::DisconnectVirtual(0);
}

TEST(DebugKompassi, PointsTheArrowAtTheTarget) {
    // Right of the player is a negative angle and left a positive one. The target's height of 5
    // does not matter, and a target on the player's own spot gives 0.
    struct Case {
        eng::Vector3 target;
        float z;
    } cases[] = {{{0, 0, 10}, 0}, {{10, 0, 0}, -90}, {{-10, 5, 0}, 90}, {{0, 0, 0}, 0}};
    eng::Transform* player = eng::GameObject::Create("player")->transform();
    eng::Transform* target = eng::GameObject::Create("target")->transform();
    auto* arrow = eng::GameObject::Create("arrow")->AddComponent<DebugKompassi>();
    arrow->pelaaja = player;
    arrow->kohde = target;
    for (const Case& c : cases) {
        target->setPosition(c.target);
        frames(1);
        float z = arrow->transform()->eulerAngles().z;
        // Euler angles come back as 0 to 360, so -90 reads as 270 and is brought back by
        // subtracting 360.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.z, 0.01f) << c.target.x << "," << c.target.z;
    }
}

}  // namespace
