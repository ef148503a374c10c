// People on foot on a flat floor with a nav mesh: which contacts kill, the death scream and
// the police call, the feelers, the officers' chase, the raiders' sleep, posers turned
// pedestrians, the shooters' aim, the death penalty and the ragdolls.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/data/settings.h"
#include "engine/nav/agent.h"
#include "opponents/Civilian.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/Poser.h"
#include "opponents/Shooting.h"
#include "opponents/Walker.h"
#include "opponents/WalkerCop.h"
#include "tests/opponents/police_world.h"
#include "weapons/GunControl.h"

using namespace eng;
using namespace police_test;

namespace {

// Puts people on foot into the shared round, lets a set number of frames pass and then reads their
// public state. Templates supply the people, Hit supplies the bodies and walls they meet, and the
// player's car is steered by writing its position or velocity. The base SetUp has to run first,
// because it makes the floor, the nav mesh and the car that is then sent out of the way. Tests
// that loop over cases share one GameManager and one floor, so what a case leaves behind is
// cleared before the next begins.
class People : public PoliceWorld {
protected:
    void SetUp() override {
        PoliceWorld::SetUp();
        // With a fixed seed the draws from Random repeat from run to run, so a failure can be
        // reproduced.
        Random::InitState(22);
        // The base round leaves the car at the origin, just where these tests place their people.
        // From 300 m off it touches and attracts nobody until a test brings it back.
        player->transform()->setPosition({0, 0, 300});
    }
    static GameObject* Person(const char* kind, Vector3 at) {
        return Instantiate(Templates::Get(kind), at, Quaternion::identity());
    }
    static Walker* Pedestrian(Vector3 at) { return Person("Pedestrian_0", at)->GetComponent<Walker>(); }
    // An officer or raider whom no view tracker holds back: headless, nothing is ever seen.
    static WalkerCop* OnFoot(const char* kind, Vector3 at) {
        auto* cop = Person(kind, at)->GetComponent<WalkerCop>();
        // The test that needs an officer to lose sight of the car hands the tracker back itself.
        cop->currentVisibility = {};
        return cop;
    }
    // A body on `layer` put onto `at`: moved by code (a train on its layer, a lamp post on
    // another), standing (a parked car) or driving at 5 m/s.
    enum class Body { None, Kinematic, Standing, Driving };
    // The box is 1.5 m high and centred 0.9 m above `at`, so it spans 0.15 m to 1.65 m: clear of
    // the floor, whose top is at 0, yet level with a person.
    static GameObject* Hit(Vector3 at, int layer, Body body = Body::Kinematic) {
        GameObject* b = GameObject::Create("Hitter");
        b->setLayer(layer);
        b->transform()->setPosition(at + Vector3{0, 0.9f, 0});
        carlinks::AddByName<BoxCollider>(b, "BoxCollider")->setSize({2, 1.5f, 2});
        // Body::None leaves a collider without a Rigidbody, which also serves as a plain wall in
        // the feeler test.
        if (body == Body::None) return b;
        auto* rb = b->AddComponent<Rigidbody>();
        rb->setIsKinematic(body == Body::Kinematic);
        // Without this a standing or driving body would drop the 0.15 m to the floor and so be
        // moving by its fall.
        rb->setUseGravity(false);
        if (body == Body::Driving) rb->setVelocity({5, 0, 0});
        return b;
    }
    // A ragdoll has four joints, so its root turns up four times when the callers go through this
    // list to clear the dolls away.
    static std::vector<ConeTwistJoint*> RagdollJoints() { return FindObjectsOfType<ConeTwistJoint>(); }
};

TEST_F(People, OnlyAMovingBodyOnAKillingLayerKillsAPedestrian) {
    gm->currentMoney = 100;
    using B = Body;
    struct Case {
        int layer;
        Body body;
        bool kills;
    };
    // The rows separate layer from motion. Layer 16 kills at 5 m/s but not when standing, and
    // layer 0 kills when driving but not when moved by code or without a body. Layer 21 kills even
    // with a kinematic body, while layers 1, 8, 11, 12 and 15 do not kill at the same 5 m/s.
    for (const Case c : {Case{21, B::Kinematic, true}, Case{16, B::Driving, true}, Case{14, B::Driving, true},
                         Case{0, B::Driving, true}, Case{16, B::Standing, false}, Case{0, B::Kinematic, false},
                         Case{0, B::None, false}, Case{1, B::Driving, false}, Case{8, B::Driving, false},
                         Case{11, B::Driving, false}, Case{12, B::Driving, false}, Case{15, B::Driving, false}}) {
        Walker* w = Pedestrian({0, 0, 0});
        seconds(0.2f);
        // The pedestrian may have walked during the 0.2 s, so the hitter goes to where it is now
        // and not to where it was made.
        GameObject* hitter = Hit(w->transform()->position(), c.layer, c.body);
        frames(3);
        EXPECT_EQ(w->bump, c.kills) << "layer " << c.layer << ", body kind " << static_cast<int>(c.body);
        // The killed figure is switched off, not destroyed, which is why it can still be read here
        // and is destroyed below.
        EXPECT_EQ(w->gameObject()->activeSelf(), !c.kills) << "layer " << c.layer;
        EXPECT_EQ(gm->currentMoney, 100) << "a death not by the player's car costs nothing";
        Destroy(hitter);
        Destroy(w->gameObject());
        // Dolls left lying here would be in the way of the next pedestrian, who starts on the same
        // spot.
        for (ConeTwistJoint* j : RagdollJoints()) Destroy(j->transform()->root()->gameObject());
        frames(1);
    }
}

TEST_F(People, TheTrafficSettingLeavesThePeopleOnFootTheirOwnSettingTakesThemAway) {
    struct Case {
        const char* setting;
        bool stay;
    };
    for (const Case c : {Case{"Traffic", true}, Case{"People", false}}) {
        // The setting is written before the people are made, so that it already holds when they
        // start up.
        PlayerPrefs::SetInt(c.setting, 0);
        GameObject* people[] = {Person("Pedestrian_0", {0, 0, 0}), Person("Poser_0", {4, 0, 0}),
                                Person("OfficerOnFoot", {8, 0, 0}), Person("RaiderOnFoot", {12, 0, 0})};
        frames(1);
        for (GameObject* p : people) {
            EXPECT_EQ(p->activeSelf(), c.stay) << p->name() << " with " << c.setting << " 0";
            Destroy(p);
        }
        // The key is removed again, or the first row's 0 would still hold in the second row and in
        // later tests.
        PlayerPrefs::DeleteKey(c.setting);
        frames(1);
    }
}

// The first pass runs the victim over and the second shoots it, with the same two bystanders at 10
// m and 22 m. Only the first may set off the scream, the police call and the charge of 50.
TEST_F(People, ARunOverPedestrianScreamsCallsThePoliceAndCostsMoneyAShotOneDiesSilently) {
    for (const bool runOver : {true, false}) {
        gm->currentMoney = 100;
        Walker* victim = Pedestrian({0, 0, 0});
        Walker* near = Pedestrian({10, 0, 0});
        Walker* far = Pedestrian({22, 0, 0});
        seconds(0.2f);
        if (runOver) {
            // The car drives into the pedestrian.
            auto* body = player->GetComponent<Rigidbody>();
            // The base round makes the car kinematic, and a kinematic body does not take up a
            // velocity as a free one does. Gravity is off so that it drives level.
            body->setIsKinematic(false);
            body->setUseGravity(false);
            // The car's box is 1.5 m high, so lifting it by 0.75 m puts its underside level with
            // the victim's feet.
            player->transform()->setPosition(victim->transform()->position() + Vector3{0, 0.75f, 0});
            body->setVelocity({8, 0, 0});
        } else {
            victim->gameObject()->SendMessage("GotShot", Value(1));
        }
        frames(2);
        EXPECT_TRUE(victim->bump) << runOver;
        EXPECT_EQ(victim->killedByPlayer, runOver);
        EXPECT_FALSE(victim->gameObject()->activeSelf());
        // Exactly four joints mean exactly one doll, which holds only because the dolls of the
        // pass before were cleared away.
        EXPECT_EQ(RagdollJoints().size(), 4u) << "the ragdoll's four limbs hold to its torso";
        EXPECT_EQ(near->running, runOver) << "a pedestrian 10 m off hears the scream";
        EXPECT_FALSE(far->running) << "one 22 m off does not";
        EXPECT_EQ(gm->cops, runOver) << "the run-over calls the police";
        EXPECT_EQ(gm->currentMoney, runOver ? 50 : 100) << "only the player's kill is charged";
        // The shot is the last pass, so there is nothing to restore after it.
        if (!runOver) break;
        // The same again shot, in a calm round.
        player->GetComponent<Rigidbody>()->setIsKinematic(true);
        player->transform()->setPosition({0, 0, 300});
        for (Walker* w : {victim, near, far}) Destroy(w->gameObject());
        for (ConeTwistJoint* j : RagdollJoints()) Destroy(j->transform()->root()->gameObject());
        // The run-over has set this flag. Left on, it would make the silent death look like a
        // police call.
        gm->cops = false;
        frames(1);
    }
}

TEST_F(People, AnAlarmedWalkerPicksAFreshWaypointAndRunsThreeSecondsAgainOnlyExtends) {
    // Four waypoints leave a choice after the alarm, even when the goal just dropped and the one
    // before it are both ruled out.
    for (float x : {-30.0f, -10.0f, 10.0f, 30.0f}) {
        GameObject* wp = GameObject::Create("wp");
        wp->setTag("Waypoint");
        wp->transform()->setPosition({x, 0, 20});
    }
    Walker* w = Pedestrian({0, 0, 0});
    seconds(0.5f);
    // The goal checks below mean something only for a walker that goes from waypoint to waypoint,
    // so the test stops here if this one does not.
    ASSERT_FALSE(w->aimlessWanderer);
    const Transform* before = w->myGoal.get();
    w->Alert();
    frames(1);
    EXPECT_TRUE(w->running);
    EXPECT_NE(w->myGoal.get(), before);
    EXPECT_NE(w->myGoal.get(), w->secondLastGoal.get());
    // The goal given up moves into lastGoal, so the walker still knows where it was heading when
    // the alarm came.
    EXPECT_EQ(w->lastGoal.get(), before);
    seconds(1);
    const Transform* goal = w->myGoal.get();
    w->Alert();  // already running: only the time grows
    frames(1);
    EXPECT_EQ(w->myGoal.get(), goal);
    // One second into the run about 2 s would be left of the first alarm. A value above 2.9 shows
    // that the second one set the time back to 3 s, and the run's end 3.1 s later shows that the
    // two do not add up.
    EXPECT_GT(w->runTime, 2.9f);
    seconds(3.1f);
    EXPECT_FALSE(w->running);
}

TEST_F(People, FeelersTurnAwayFromAnObstacleOnOneSideOnlyAndTurnsComeApart) {
    struct Case {
        bool leftWall, rightWall;
        float turn;
    };
    // A positive turn is towards +x, away from a wall on the left. The two sides differ on purpose
    // of the check: 45 degrees one way, 43 the other.
    for (const Case c : {Case{true, false, 45}, Case{false, true, -43}, Case{true, true, 0}}) {
        Walker* w = Pedestrian({0, 0, 0});
        w->seekWaypoints = false;
        auto* agent = w->GetComponent<NavMeshAgent>();
        // The agent may neither turn nor move the figure, so a jump in yaw comes from the feelers
        // and the walker stays level with the walls.
        agent->updateRotation = false;
        agent->updatePosition = false;
        frames(1);
        // After the first frame the walker may have timed calls pending. They are dropped so that
        // none of them changes its course during the measurement.
        w->CancelInvoke();
        std::vector<GameObject*> walls;
        // Long walls close by on the side(s) asked, on the layer the feelers see, within
        // reach of every feeler length.
        if (c.leftWall) walls.push_back(Hit({-1.5f, 0, 4}, 0, Body::None));
        if (c.rightWall) walls.push_back(Hit({1.5f, 0, 4}, 0, Body::None));
        // A wall 1 m thick centred at 1.5 m has its near face 1 m from the walker. At 20 m long,
        // centred at z 4, it reaches from z -6 to 14.
        for (GameObject* wall : walls) wall->GetComponent<BoxCollider>()->setSize({1, 3, 20});
        const float start = w->transform()->eulerAngles().y;
        std::vector<float> turnTimes;
        float last = start;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            const float yaw = w->transform()->eulerAngles().y;
            // The remainder folds the difference into -180 to 180, so a step from 359 to 1 degree
            // counts as 2 and not as -358. Changes of up to 1 degree a frame are not taken for a
            // turn.
            if (std::fabs(std::remainder(yaw - last, 360.0f)) > 1) {
                // Only the first turn is compared with the expected angle, because later ones add
                // to it.
                if (turnTimes.empty()) {
                    EXPECT_NEAR(std::remainder(yaw - start, 360.0f), c.turn, 0.5f) << c.leftWall << c.rightWall;
                }
                turnTimes.push_back(Time::time());
            }
            last = yaw;
        }
        EXPECT_EQ(turnTimes.empty(), c.turn == 0) << "walls on both sides: no turn";
        // At 60 frames a second 0.14 s falls between frames 8 and 9, so turns are at least 9
        // frames, or 0.15 s, apart. The small allowance covers float rounding.
        for (size_t i = 1; i < turnTimes.size(); ++i) EXPECT_GE(turnTimes[i] - turnTimes[i - 1], 0.14f - 1e-3f);
        for (GameObject* wall : walls) Destroy(wall);
        Destroy(w->gameObject());
        frames(1);
    }
}

TEST_F(People, AnOfficerRunsFromAfarWalksNearAndStandsWhenUnseen) {
    WalkerCop* cop = OnFoot("OfficerOnFoot", {0, 0, 0});
    auto* agent = cop->GetComponent<NavMeshAgent>();
    // The car 16 m off: he runs; put 10 m off again and again (so that he never reaches
    // it), once his running time is out he walks.
    player->transform()->setPosition({16, 0, 0});
    frames(3);
    EXPECT_TRUE(cop->running) << "16 m from the car";
    // These are 240 frames, 4 s in all. The car is moved each frame, as an officer left to walk up
    // to it would soon be nearer than 10 m.
    for (int i = 0; i < 4 * 60; ++i) {
        player->transform()->setPosition(cop->transform()->position() + Vector3{10, 0, 0});
        frames(1);
    }
    EXPECT_FALSE(cop->running) << "10 m from the car";
    EXPECT_NEAR(agent->speed, cop->walkSpeed, 0.3f);
    // Out of every view: he stands.
    auto* tracker = cop->GetComponent<CurrentVisibility>();
    // Nothing is drawn here, so the flag is set by hand before the officer gets the tracker to
    // read.
    tracker->isVisible = false;
    cop->currentVisibility = tracker;
    frames(1);
    // The place is noted after one frame, when the officer has had his chance to read the tracker
    // and stop.
    const Vector3 held = cop->transform()->position();
    seconds(0.5f);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_LT((cop->transform()->position() - held).magnitude(), 0.05f);
}

TEST_F(People, ARaiderSleepsThroughAPoliceChaseTillTheRaidersAreAlerted) {
    player->transform()->setPosition({0, 0, 0});
    WalkerCop* raider = OnFoot("RaiderOnFoot", {0, 0, 30});
    auto* aim = raider->GetComponent<Shooting>();
    EXPECT_TRUE(raider->sleeping);
    EXPECT_TRUE(aim->sleeping);
    // This alarm is for the police alone. The raider and his gun must both stay asleep, though the
    // car is only 30 m away.
    gm->AlertCops();
    seconds(1);
    EXPECT_LT((raider->transform()->position() - Vector3{0, 0, 30}).magnitude(), 0.05f);
    EXPECT_TRUE(aim->sleeping);
    gm->AlertRaiders();
    seconds(2);
    EXPECT_FALSE(raider->sleeping);
    EXPECT_FALSE(aim->sleeping);
    // From z 30 to below 25 in 2 s is more than 5 m, far beyond the 0.05 m allowed while he slept.
    EXPECT_LT(raider->transform()->position().z, 25) << "awake, he runs at the car";
}

TEST_F(People, AnAlarmedPoserWalksOffAsARunningPedestrianStartedOnce) {
    GameObject* figure = Person("Poser_1", {0, 0, 0});
    seconds(0.3f);
    ASSERT_NE(figure->GetComponent<Poser>(), nullptr);
    // The figure carries its Walker from the start, but switched off for as long as the pose
    // lasts.
    EXPECT_FALSE(figure->GetComponent<Walker>()->enabled());
    figure->SendMessage("Alert");
    frames(1);
    auto* w = figure->GetComponent<Walker>();
    EXPECT_EQ(figure->GetComponent<Poser>(), nullptr) << "the pose removes itself";
    EXPECT_TRUE(w->enabled());
    // The alarm also swaps the colliders: the pedestrian's capsule comes on and the pose's sphere
    // goes off.
    EXPECT_TRUE(figure->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(figure->GetComponent<SphereCollider>()->enabled());
    // Running is checked later than the swap, since the newly enabled Walker needs frames of its
    // own to start up.
    frames(2);
    EXPECT_TRUE(w->running);
    int goals = 0;
    // A walker's start-up makes an object of this name, so counting them shows whether the
    // start-up ran twice.
    ForEachLoadedObject([&](GameObject* go) { goals += go->name() == "walker_goal"; });
    EXPECT_EQ(goals, 1) << "one start-up";
    // A second alarm reaches the pedestrian.
    seconds(3.2f);
    figure->SendMessage("Alert");
    frames(2);
    EXPECT_TRUE(w->running);
}

TEST_F(People, AnOfficersAimLagsOneFrameBehindTheCar) {
    WalkerCop* cop = OnFoot("OfficerOnFoot", {0, 0, 0});
    cop->setEnabled(false);  // standing still, so that only the car moves
    auto* aim = cop->GetComponent<Shooting>();
    GunControl* gun = aim->gunCtrl.get();
    ASSERT_NE(gun, nullptr);
    frames(2);
    EXPECT_EQ(gun->aimX, 0);
    // From 300 m the car jumps to 6 m, straight along +z, so the expected direction is (0, 0, 1).
    player->transform()->setPosition({0, 0, 6});
    frames(1);
    EXPECT_EQ(gun->aimX, 0) << "the first frame in range still feeds zero";
    frames(1);
    EXPECT_EQ(gun->aimX, 1);
    EXPECT_EQ(gun->aimY, 1);
    EXPECT_NEAR(aim->dirToTarget.z, 1, 0.01f) << "fed the way to the car";
    player->transform()->setPosition({0, 0, 11});
    // Two frames allow for the same lag of one frame on the way out of range.
    frames(2);
    EXPECT_EQ(gun->aimX, 0) << "11 m: out of range";
}

TEST_F(People, ADeathPenaltyIsChargedEachTimeItsEffectShowsAndStopsAtZero) {
    gm->currentMoney = 130;
    GameObject* fx = GameObject::Create("death effect");
    fx->AddComponent<CivilianDeath>();
    // No frame has passed, so the first 50 is taken as soon as the component is added: 130 becomes
    // 80.
    EXPECT_EQ(gm->currentMoney, 80);
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_EQ(gm->currentMoney, 30);
    fx->SetActive(false);
    fx->SetActive(true);
    // A full charge would leave 30 - 50 = -20, but the money stops at 0.
    EXPECT_EQ(gm->currentMoney, 0);
}

TEST_F(People, ARagdollFallsTumblesAndComesToRestInOnePiece) {
    // The doll starts 1.5 m up and tilted by 30 degrees, so that it lands unevenly and has to
    // topple before it rests.
    GameObject* doll =
        Instantiate(Templates::Get("Ragdoll_Officer"), {0, 1.5f, 0}, Quaternion::Euler(0, 0, 30));
    seconds(6);
    Transform* torso = doll->transform()->Find("Torso");
    ASSERT_NE(torso, nullptr);
    auto* body = torso->GetComponent<Rigidbody>();
    EXPECT_LT(body->velocity().magnitude(), 0.2f) << "at rest";
    EXPECT_LT(torso->position().y, 0.6f) << "lying on the floor";
    // The floor's top is at 0, so a torso below that would have sunk into it.
    EXPECT_GT(torso->position().y, 0.0f);
    for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) {
        Transform* t = doll->transform()->Find(limb);
        EXPECT_LT((t->position() - torso->position()).magnitude(), 1.0f) << limb << " stays joined";
        EXPECT_TRUE(t->GetComponent<ConeTwistJoint>()->holding()) << limb;
    }
}

}  // namespace
