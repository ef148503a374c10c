// The AI driver on police cars: its goals round the player, the removal of far cars unseen,
// the ramming rhythm, the obstacle rays, the gun's licence, the reset of a car that stays
// stuck by kind, the wreck of a car stuck for 8 s and the release at game over.
#include "engine/nav/agent.h"
#include "opponents/CurrentVisibility.h"
#include "weapons/GunControl.h"
#include "tests/opponents/police_world.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"

using namespace eng;
using namespace police_test;

namespace {

class Driver : public PoliceWorld {
protected:
    // A police car held where it is put, so that only its driver's decisions change.
    GameObject* Held(Vector3 at, const char* kind = "Police_Light") {
        GameObject* car = Police(at, kind);
        car->GetComponent<Rigidbody>()->setIsKinematic(true);
        return car;
    }
    static GameObject* Wall(Vector3 at, Vector3 size = {1.5f, 4, 1.5f}, const char* tag = nullptr) {
        GameObject* go = GameObject::Create("Wall");
        go->transform()->setPosition(at);
        if (tag) go->setTag(Name(tag));
        carlinks::AddByName<BoxCollider>(go, "BoxCollider")->setSize(size);
        return go;
    }
};

TEST_F(Driver, TheObstacleRaysSteerAwayFromWhatIsAheadButNeverFromThePlayer) {
    // The car faces +z; its left ray runs ahead and a quarter to the left (-x). A lamp post
    // half a metre off its middle line lies between the rays, in the car's way: the sweep
    // along the way finds it as a prop ("Obstacle"); a bare pole there is left to the rays.
    enum class Thing { wall, player, post, pole };
    struct Row {
        float x;  // across the car's way, 8 m ahead
        Thing thing;
        float steer;
        bool left, right;
    } rows[] = {{-2, Thing::wall, 0.7f, true, false},   {2, Thing::wall, -0.7f, false, true},
                {-2, Thing::player, 99, false, false},  {-0.5f, Thing::post, 0.7f, true, false},
                {0.5f, Thing::post, -0.7f, false, true}, {0.5f, Thing::pole, 99, false, false}};
    for (const Row& r : rows) {
        const Vector3 at{100, 1, 0}, ahead = at + Vector3{r.x, 0, 8};
        GameObject* car = Held(at);
        NPC* npc = PoliceWorld::Driver(car);
        GameObject* thing = player;
        if (r.thing == Thing::player) player->transform()->setPosition(ahead);
        else if (r.thing == Thing::wall) thing = Wall(ahead);
        else thing = Wall(ahead, {0.4f, 5, 0.4f}, r.thing == Thing::post ? "Obstacle" : nullptr);
        seconds(2.8f);
        EXPECT_FALSE(npc->left || npc->right) << "no rays in the first 3 s";
        seconds(0.6f);
        EXPECT_EQ(npc->left, r.left) << r.x << " " << static_cast<int>(r.thing);
        EXPECT_EQ(npc->right, r.right) << r.x << " " << static_cast<int>(r.thing);
        if (r.steer != 99) {
            EXPECT_FLOAT_EQ(car->GetComponent<CarControl>()->tmpSteer, r.steer) << r.x;
        }
        Destroy(car);
        if (thing != player) Destroy(thing);
        player->transform()->setPosition({});
        frames(1);
    }
}

TEST_F(Driver, APoliceGunFiresOnlyWhenItsDriverLicensesIt) {
    struct Row {
        int wave;
        float distance;
        bool fires;
    } rows[] = {{10, 6, false}, {11, 6, true}, {11, 20, false}};
    for (const Row& r : rows) {
        gm->currentWave = r.wave;
        GameObject* car = Held({0, 1, -r.distance});
        GunControl* gun = car->GetComponentInChildren<GunControl>(true);
        ASSERT_TRUE(gun);
        bool licensed = false, fired = false;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            licensed |= gun->licenseToKill;
            fired |= gun->lastShot > 0;
        }
        EXPECT_EQ(licensed, r.fires) << "wave " << r.wave << " at " << r.distance << " m";
        EXPECT_EQ(fired, r.fires) << "wave " << r.wave << " at " << r.distance << " m";
        Destroy(car);
        frames(1);
    }
}

TEST_F(Driver, TheResetOfACarThatStaysStuckDependsOnItsKind) {
    struct Row {
        const char* kind;
        bool damageReceiver, visible;
        bool wrecked, deactivated, lifted;
    } rows[] = {
        {"Police_Light", true, true, true, false, false},        // wrecked
        {"Police_Light", false, true, false, false, true},       // set back on its way
        {"Police_Light", false, false, false, true, false},      // taken away unseen
        {"Helper_Sidekick", true, false, false, false, true},    // the player's own: never wrecked
    };
    for (const Row& r : rows) {
        GameObject* car = Police({0, 1, -40}, r.kind);
        NPC* npc = PoliceWorld::Driver(car);
        seconds(1);
        if (!r.damageReceiver) npc->myHitpoints = {};
        npc->currentVisibility->isVisible = r.visible;
        const float y = car->transform()->position().y;
        npc->reverseAttempts = npc->resetReverseCount + 1;
        float highest = y;
        for (int i = 0; i < 4; ++i) {
            frames(1);
            highest = std::max(highest, car->transform()->position().y);
        }
        const std::string what = std::string(r.kind) + (r.damageReceiver ? " with" : " without") + " damage, " +
                                 (r.visible ? "seen" : "unseen");
        EXPECT_EQ(car->GetComponent<Hitpoints>()->dead, r.wrecked) << what;
        EXPECT_EQ(!car->activeSelf() && !r.wrecked, r.deactivated) << what;
        EXPECT_EQ(highest > y + 1, r.lifted) << what;
        Destroy(car);
        frames(1);
    }
}

TEST_F(Driver, ACarAgainstAWallBacksOffIt) {
    // The way to the player runs through a wall; far off, the car's throttle is above 1.
    // (The sidekick, stronger, climbs this bare wall; it backs off the desert's houses in the
    // escort round.)
    GameObject* wall = Wall({0, 4, -50}, {120, 8, 2});
    GameObject* car = Police({0, 1, -62});
    NPC* npc = PoliceWorld::Driver(car);
    npc->myLifeTime = 9;  // past the grace of a new car
    float nearest = -100, backedTo = 0;
    bool reversed = false;
    for (int i = 0; i < 60 * 8 && !(reversed && npc->reverseTime == 0); ++i) {
        frames(1);
        const float z = car->transform()->position().z;
        if (npc->reverseTime > 0) {
            reversed = true;
            backedTo = std::min(backedTo, z);
        } else {
            nearest = std::max(nearest, z);
            backedTo = z;
        }
    }
    EXPECT_TRUE(reversed);
    EXPECT_LT(nearest, -50) << "stopped by the wall";
    EXPECT_GT(nearest - backedTo, 1.5f) << "backs up from " << nearest << " instead of pressing on";
    Destroy(wall);
}

TEST_F(Driver, TheSidekickTakesTheHeavyPoliceCarsHitPointsOfTheWave) {
    for (int wave : {0, 20}) {
        gm->currentWave = wave;
        GameObject* car = Police({0, 1, -40}, "Helper_Sidekick");
        frames(1);
        EXPECT_EQ(car->GetComponent<Hitpoints>()->hp, gm->heavyHitpoints[wave < 10 ? 0 : 3]) << "wave " << wave;
        EXPECT_GT(car->GetComponent<Hitpoints>()->hp, 3) << "sturdier than a light police car";
        Destroy(car);
        frames(1);
    }
}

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

TEST_F(Driver, ThePathIsAskedForAnewOnlyWhenTheGoalMovesOn) {
    GameObject* car = Police({0, 1, -40});
    NPC* npc = PoliceWorld::Driver(car);
    npc->sideFactor = npc->forwardFactor = 0;
    seconds(0.5f);
    ASSERT_TRUE(npc->navigator->hasPath());
    // Some 30 m off, a goal 1 m on is the same way; 6 m on is another.
    struct Row {
        float x;
        float destinationX;
    } rows[] = {{1, 0}, {6, 6}, {6.5f, 6}};
    for (const Row& r : rows) {
        player->transform()->setPosition({r.x, 0, 0});
        frames(2);
        EXPECT_NEAR(npc->navigator->destination().x, r.destinationX, 0.1f) << "the player at x " << r.x;
        EXPECT_TRUE(npc->navigator->hasPath());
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
        if (npc->pausedThrottle) {
            EXPECT_TRUE(car->GetComponent<CarControl>()->handbrake);
        }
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
