// The AI driver on police cars: its goals round the player, the removal of far cars unseen,
// the ramming rhythm, the wreck of a car stuck for 8 s and the release at game over.
#include "engine/nav/agent.h"
#include "tests/opponents/police_world.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"

using namespace eng;
using namespace police_test;

namespace {

class Driver : public PoliceWorld {};

TEST_F(Driver, APoliceCarAimsAtOneOfNinePointsRoundThePlayer) {
    GameObject* car = Police({0, 1, -40});
    seconds(0.5f);
    NPC* npc = PoliceWorld::Driver(car);
    // The player faces +z: right is +x, ahead is +z.
    for (int side = 0; side < 3; ++side)
        for (int forward = 0; forward < 3; ++forward) {
            npc->sideFactor = side;
            npc->forwardFactor = forward;
            frames(1);
            const Vector3 goal = npc->navigator->destination();
            const float x = side == 1 ? 4 : side == 2 ? -4 : 0, z = forward == 2 ? 6 : forward == 1 ? -6 : 0;
            EXPECT_NEAR(goal.x, x, 0.1f) << side << forward;
            EXPECT_NEAR(goal.z, z, 0.1f) << side << forward;
        }
}

TEST_F(Driver, AnUnseenPoliceCarFarBehindIsRemovedQuietly) {
    struct Row {
        float distance;
        bool kept;
    } rows[] = {{134.0f, true}, {134.3f, false}};
    for (const Row& r : rows) {
        const int kills = gm->thisRoundEnemyDeaths;
        GameObject* car = Police({0, 0.8f, -r.distance});
        frames(3);
        EXPECT_EQ(car->activeSelf(), r.kept) << r.distance;
        EXPECT_EQ(gm->thisRoundEnemyDeaths, kills) << "a quiet removal is no kill";
        Destroy(car);
        frames(1);
    }
}

TEST_F(Driver, FromWave6AClosePoliceCarRamsInBurstsAndPauses) {
    gm->currentWave = 6;
    GameObject* car = Police({0, 1, -12});
    NPC* npc = PoliceWorld::Driver(car);
    npc->followDistance = 60;  // close all the time, wherever the ram throws it
    seconds(0.2f);
    float burstStart = -1, pauseStart = -1, burst = 0, pause = 0;
    for (int i = 0; i < 60 * 8 && (burst == 0 || pause == 0); ++i) {
        const bool wasBurst = npc->usingRandomThrottle, wasPause = npc->pausedThrottle;
        frames(1);
        const float now = Time::time();
        if (!wasBurst && npc->usingRandomThrottle) burstStart = now;
        if (wasBurst && !npc->usingRandomThrottle && burstStart >= 0) burst = now - burstStart;
        if (!wasPause && npc->pausedThrottle) pauseStart = now;
        if (wasPause && !npc->pausedThrottle && pauseStart >= 0) pause = now - pauseStart;
        if (npc->pausedThrottle) EXPECT_TRUE(car->GetComponent<CarControl>()->handbrake);
    }
    EXPECT_NEAR(burst, 0.94f, 0.03f) << "full throttle with turbo";
    EXPECT_NEAR(pause, 1.88f, 0.03f) << "then no throttle with the handbrake";
}

TEST_F(Driver, BeforeWave6NoPoliceCarPulses) {
    GameObject* car = Police({0, 1, -12});
    NPC* npc = PoliceWorld::Driver(car);
    npc->followDistance = 60;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        EXPECT_FALSE(npc->usingRandomThrottle || npc->pausedThrottle);
    }
}

TEST_F(Driver, ACarStuckFor8sIsWreckedAndTheRoundsEndReleasesTheControls) {
    GameObject* stuck = Police({0, 1, -40});
    NPC* npc = PoliceWorld::Driver(stuck);
    npc->resetReverseCount = -1;  // no reset routine, so only the stuck timer acts
    npc->stopTimeReverse = 100;
    // Held in place: it never gets going.
    stuck->GetComponent<Rigidbody>()->setIsKinematic(true);
    seconds(7.9f);
    EXPECT_FALSE(stuck->GetComponent<Hitpoints>()->dead);
    seconds(0.3f);
    EXPECT_TRUE(stuck->GetComponent<Hitpoints>()->dead || !stuck->activeSelf()) << "wrecked after 8 s stuck";

    GameObject* car = Police({20, 1, -40});
    seconds(1);
    CarControl* control = car->GetComponent<CarControl>();
    EXPECT_GT(control->accel, 0);
    gm->GameOver();
    frames(2);
    EXPECT_EQ(control->accel, 0);
    EXPECT_EQ(control->brake, 0);
}

}  // namespace
