// The chase camera rig: lead, distance clamp, and the overhead tilt when the car is hidden.
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "presentation/CameraDistance.h"
#include "presentation/ChaseCamSetting.h"
#include "presentation/Follower.h"
#include "tests/effects/effects_fixture.h"

using namespace eng;
using namespace effects_test;

namespace {

// The round object comes first and is then given the car's transform and body by hand, as the rig
// reads the car through it. The rig is left to makeRig, so a test of another camera component can
// do without one.
class FollowerTest : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    GameObject* rig = nullptr;
    Follower* follower = nullptr;
    Transform* tiltNode = nullptr;

    void SetUp() override {
        gm = MakeRound();
        car = GameObject::Create("PELAAJA");
        car->setLayer(16);
        car->AddComponent<BoxCollider>()->setSize({2, 1.5f, 4});
        body = car->AddComponent<Rigidbody>();
        // There is no ground in the scene, so with gravity on the car would fall and spoil the
        // position checks.
        body->setUseGravity(false);
        gm->playerTransform = car->transform();
        gm->playerRB = body;
    }

    // Builds root, tilt node and camera as a chain, with the camera 20 m up and 40 m behind.
    // Parenting with false keeps local positions as they are set. The follower gets its two nodes
    // before the rig is switched on, so they are in place when it starts.
    void makeRig() {
        follower = AddInactive<Follower>(rig, "maincamRoot");
        GameObject* tilt = GameObject::Create("Tilt");
        tilt->transform()->SetParent(rig->transform(), false);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetParent(tilt->transform(), false);
        cam->transform()->setLocalPosition({0, 20, -40});
        tiltNode = tilt->transform();
        follower->cameraTiltRoot = tiltNode;
        follower->myCamera = cam->transform();
        rig->SetActive(true);
    }

    // Degrees still to turn from the tilt node's rotation to `goal`.
    float degreesTo(const Quaternion& goal) const { return Quaternion::Angle(tiltNode->rotation(), goal); }
};

}  // namespace

TEST(CameraDistance, ClampKeepsFortyToNinetyMetres) {
    struct Case {
        float stored, used;
    };
    // Both limits are tested on the edge and beyond it: 30 rises to 40 and 100 drops to 90. NaN
    // compares false with everything, so a clamp made of comparisons alone could let it through;
    // it has to give the default instead.
    const Case cases[] = {{30, 40}, {40, 40}, {56, 56}, {90, 90}, {100, 90}, {NAN, kDefaultCameraDistance}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ClampCameraDistance(c.stored), c.used) << c.stored;
}

TEST_F(FollowerTest, UsesTheClampedStoredDistanceAndStoresItBack) {
    makeRig();
    struct Case {
        float stored, used;
    };
    // The rig stays alive while the stored distance changes, so each value must be picked up
    // within one frame. The value in use is also written back: a stored 30 becomes 40 in the round
    // object too.
    for (const Case& c : {Case{30, 40}, Case{100, 90}, Case{64, 64}}) {
        gm->cameraDist = c.stored;
        frames(1);
        EXPECT_FLOAT_EQ(follower->maxCameraDistance, c.used) << c.stored;
        EXPECT_FLOAT_EQ(gm->cameraDist, c.used) << c.stored;
    }
}

TEST(Follower, WithoutRoundObjectKeepsItsOwnDistanceAboveTheFloor) {
    GameObject* rig = nullptr;
    auto* follower = AddInactive<Follower>(rig, "maincamRoot");
    // No round object is made here, so the distance comes from the follower's own field. It is
    // raised from 30 to 48 during activation, before a frame has run.
    follower->maxCameraDistance = 30;
    rig->SetActive(true);
    EXPECT_FLOAT_EQ(follower->maxCameraDistance, 48);
}

TEST_F(FollowerTest, LeadGrowsWithSpeedUpToTenMetres) {
    makeRig();
    struct Case {
        float speed, lead;
    };
    // The lead is 0.8 m per m/s up to a cap: 5 m/s gives 4 m, 12.5 m/s just reaches 10 m, and 30
    // m/s stays at 10 m rather than 24 m. The car is not put back between cases, so the expected
    // point is worked out from where it is now.
    for (const Case& c : {Case{0, 0}, Case{5, 4}, Case{12.5f, 10}, Case{30, 10}}) {
        body->setVelocity({0, 0, c.speed});
        seconds(0.5f);
        EXPECT_NEAR(follower->zOffset, c.lead, 1e-3f) << c.speed;
        // The wanted point is set before the step moves the car on.
        float z = car->transform()->position().z - c.speed * Time::fixedDeltaTime() + c.lead;
        EXPECT_NEAR(follower->wantedPos.z, z, 0.05f) << c.speed;
    }
}

// The checks for a hidden car start at 1 s and repeat every 0.3 s, and each wait below is chosen
// to end between two of them. Changing a wait shifts all later steps against that rhythm.
TEST_F(FollowerTest, TiltsOverheadWhenTheCarIsHiddenTwiceInARow) {
    makeRig();
    seconds(0.9f);
    EXPECT_TRUE(gm->playerVisibility);
    // A wall between the camera and the car from just before the first check.
    GameObject* wall = GameObject::Create("Wall");
    // With the rig at the origin, the line from the camera at (0, 20, -40) to the car crosses z =
    // -20 at a height of 10, the middle of the wall. Its 60 m sides leave room for the camera to
    // be somewhere else.
    wall->transform()->setPosition({0, 10, -20});
    wall->AddComponent<BoxCollider>()->setSize({60, 60, 1});
    seconds(0.2f);  // first check at 1 s: one block, no tilt yet
    EXPECT_FALSE(follower->moveAbove);
    EXPECT_EQ(follower->obscuredInARow, 1);
    seconds(0.3f);  // second check at 1.3 s
    EXPECT_TRUE(follower->moveAbove);
    EXPECT_FALSE(gm->playerVisibility);

    // The angle left to turn is compared before and after, so the test does not depend on the
    // starting rotation. At 13 degrees a second one frame turns about 0.22 degrees, so the 0.6
    // allowed covers nearly three frames.
    float before = degreesTo(follower->aboveAngle);
    seconds(1);
    EXPECT_NEAR(before - degreesTo(follower->aboveAngle), 13, 0.6f) << "away from the preset at 13 deg/s";
    EXPECT_FALSE(gm->playerVisibility);

    wall->SetActive(false);
    // Slightly longer than the gap between checks, so one of them falls inside the wait. One free
    // check ends the tilt, whereas starting it takes two blocked ones.
    seconds(0.35f);
    EXPECT_FALSE(follower->moveAbove);
    EXPECT_TRUE(gm->playerVisibility);
    before = degreesTo(follower->defaultAngle);
    seconds(0.5f);
    EXPECT_NEAR(before - degreesTo(follower->defaultAngle), 9.5f, 0.6f) << "back at 19 deg/s";
}

TEST_F(FollowerTest, OneBlockedCheckBetweenFreeOnesDoesNotTilt) {
    makeRig();
    seconds(1.1f);  // first check saw the car
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition({0, 10, -20});
    wall->AddComponent<BoxCollider>()->setSize({60, 60, 1});
    // The time is now 1.4 s, so the check at 1.3 s met the wall. After the next 0.3 s the check at
    // 1.6 s finds the way free and sets the count back to 0, so blocks that are not consecutive do
    // not add up.
    seconds(0.3f);
    EXPECT_EQ(follower->obscuredInARow, 1);
    wall->SetActive(false);
    seconds(0.3f);
    EXPECT_EQ(follower->obscuredInARow, 0);
    EXPECT_FALSE(follower->moveAbove);
    EXPECT_TRUE(gm->playerVisibility);
}

TEST_F(FollowerTest, CameraSettingMovesItsNodeInTheSameFrame) {
    GameObject* node = nullptr;
    auto* setting = AddInactive<ChaseCamSetting>(node, "Pivot");
    // Three places, one for each step of the setting. The first frame uses the middle one, as the
    // round object's setting has not been touched yet.
    setting->position = {{0, 10, -30}, {0, 20, -40}, {0, 30, -50}};
    node->SetActive(true);
    frames(1);
    EXPECT_EQ(node->transform()->localPosition(), Vector3(0, 20, -40));
    struct Case {
        int step;
        int chosen;
        Vector3 at;
    };
    // A step beyond the list falls back to the last entry, so 7 gives index 2. The final case goes
    // down to 0 to show that the node also moves back.
    for (const Case& c : {Case{2, 2, {0, 30, -50}}, Case{7, 2, {0, 30, -50}}, Case{0, 0, {0, 10, -30}}}) {
        gm->cameraSetting = c.step;
        frames(1);
        EXPECT_EQ(setting->chosen, c.chosen) << c.step;
        EXPECT_EQ(node->transform()->localPosition(), c.at) << c.step;
    }
}
