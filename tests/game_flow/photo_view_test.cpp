// The photo-mode camera and the small view utilities, on objects made in the title scene with
// the managers "preload" makes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/GameManager.h"
#include "presentation/PhotoModeCtrl.h"
#include "presentation/ViewUtilities.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using eng::GameObject;
using eng::Quaternion;
using eng::Vector3;
using flow_test::FlowTest;

// Gives each test the managers from "preload" and a plain object standing in as the car. The car
// is not yet known to the GameManager: a test that needs a player sets gm->playerTransform before
// the photo camera runs its first frame, and the follower test leaves it unset on purpose.
class PhotoView : public FlowTest {
public:
    GameManager* gm = nullptr;
    GameObject* car = nullptr;
    void SetUp() override {
        FlowTest::SetUp();
        startThroughPreload();
        gm = GameManager::Instance.get();
        // Far from the menu's colliders, so nothing lies beneath the camera.
        car = GameObject::Create("car");
        car->transform()->setPosition({1000, 0, 1000});
    }
    // The time scale is global, so a test that stops the game at 0 would otherwise leave it
    // stopped for the next one.
    void TearDown() override { eng::Time::setTimeScale(1); }
    // The offset is in world axes from the car. Position and facing are set before PhotoModeCtrl
    // is added, so that it starts from the place the test chose. The control has not run yet on
    // return; the caller has to step a frame.
    PhotoModeCtrl* photoCamera(Vector3 offset, bool facingCar = true) {
        GameObject* cam = GameObject::Create("PhotoModeCamera");
        cam->transform()->setPosition(car->transform()->position() + offset);
        if (facingCar) cam->transform()->LookAt(car->transform());
        cam->AddComponent<eng::Camera>();
        return cam->AddComponent<PhotoModeCtrl>();
    }
    // Keeps the key down for n frames, then runs one more with it released, so that the next hold
    // of the same key counts as a new press.
    void hold(const char* key, int n) {
        input().key(key, true);
        frames(n);
        input().key(key, false);
        frames(1);
    }
    float distance(PhotoModeCtrl* c) const { return (c->transform()->position() - car->transform()->position()).magnitude(); }
};

// The camera turns towards a point 5 units ahead of the car, here (1000, 0, 1005), seen from (980,
// 6, 1000). The expected turn is a single Slerp, so exactly one frame may pass between reading
// "before" and comparing. Its factor uses unscaled time; with scaled time it would be 0 here and
// the camera would not turn at all.
TEST_F(PhotoView, WithoutInputTheCameraHoldsItsPlaceAndTurnsOnRealTimeWhileTheGameStands) {
    gm->playerTransform = car->transform();
    PhotoModeCtrl* c = photoCamera({-20, 6, 0}, false);   // looking along +Z, the car to its right
    frames(1);   // its start
    eng::Time::setTimeScale(0);
    const Vector3 place = c->transform()->position();
    const Quaternion before = c->transform()->rotation();
    frames(1);
    const Vector3 lookPoint = car->transform()->position() + car->transform()->forward() * 5.0f;
    const Quaternion expected =
        Quaternion::Slerp(before, Quaternion::LookRotation(lookPoint - place), 2.56f * eng::Time::unscaledDeltaTime());
    EXPECT_LT(Quaternion::Angle(c->transform()->rotation(), expected), 0.01f);
    EXPECT_GT(Quaternion::Angle(before, c->transform()->rotation()), 1.0f) << "it turns at time scale 0";
    frames(30);
    EXPECT_LT((c->transform()->position() - place).magnitude(), 1e-4f);
}

// Each start lies inside the limits and the key is held long enough to run into one. With "s" the
// distance grows from about 60.8 to about 70, with "w" it shrinks from about 13.4 to between 6 and
// 8, and with "q" the height sinks from 8 to between 2 and 3.5. The second bound in each check
// proves that the camera really moved up to its limit.
TEST_F(PhotoView, TheCameraStopsAtItsDistanceAndHeightLimits) {
    gm->playerTransform = car->transform();
    struct Case {
        const char* key;
        Vector3 start;
        std::function<void(PhotoModeCtrl*)> check;
    } cases[] = {
        {"s", {0, 10, -60}, [this](PhotoModeCtrl* c) { EXPECT_LE(distance(c), 71.0f); EXPECT_GT(distance(c), 69.0f); }},
        {"w", {0, 6, -12}, [this](PhotoModeCtrl* c) { EXPECT_GE(distance(c), 6.0f); EXPECT_LT(distance(c), 8.0f); }},
        {"q", {0, 8, -30}, [this](PhotoModeCtrl* c) {
             const float h = c->transform()->position().y - car->transform()->position().y;
             EXPECT_GE(h, 2.0f);
             EXPECT_LT(h, 3.5f);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        PhotoModeCtrl* c = photoCamera(k.start);
        // With ordinary smoothing the camera would trail behind its wanted place, and the narrow
        // ranges would measure the lag as well as the limit.
        c->smooth = 1000;   // the camera sits on its wanted place each frame
        frames(1);
        hold(k.key, 120);
        k.check(c);
        // Removes the camera before the next row makes another of the same name, so that two
        // controls never answer the same key.
        eng::Destroy(c->gameObject());
        frames(1);
    }
}

// Here EnterPhotoMode makes the camera itself, in a round marked as paused beforehand. Leaving
// must remove the camera again, which the lookup by name confirms after two frames.
TEST_F(PhotoView, PausedRoundGoesIntoPhotoModeWithItsHud) {
    gm->playerTransform = car->transform();
    gm->isPaused = true;
    gm->EnterPhotoMode();
    frames(2);
    GameObject* cam = GameObject::Find("PhotoModeCamera");
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->GetComponent<PhotoModeCtrl>());
    EXPECT_TRUE(GameObject::Find("PhotoModeHUD(Clone)") || GameObject::Find("PhotoModeHUD"));
    gm->ExitPhotoMode();
    frames(2);
    EXPECT_FALSE(GameObject::Find("PhotoModeCamera"));
}

TEST_F(PhotoView, FollowersAndLookAts) {
    // With no player car the follower goes to the origin's horizontal place.
    GameObject* target = GameObject::Create("target");
    // The target's 4 and 9 must not show up in the result: followPlayerXZ takes the horizontal
    // place from the player instead of from the target.
    target->transform()->setPosition({4, 2, 9});
    GameObject* node = GameObject::Create("node");
    node->transform()->setPosition({50, 50, 50});
    auto* f = GameObject::Create("follower")->AddComponent<SimpleFollower>();
    f->node = node->transform();
    f->target = target->transform();
    f->followPlayerXZ = true;
    frames(3);
    EXPECT_LT((node->transform()->position() - Vector3{0, 7, 0}).magnitude(), 1e-4f);

    // Level turning only: a target high above leaves the pitch at 0.
    GameObject* looker = GameObject::Create("looker");
    auto* l = looker->AddComponent<LookAt>();
    GameObject* high = GameObject::Create("high");
    // Seen from the looker at the origin, equal x and z give a yaw of 45 degrees. The height of
    // 100 would tilt it steeply if the pitch were not left out. Smoothing is off so that the full
    // turn is there after two frames.
    high->transform()->setPosition({10, 100, 10});
    l->target = high->transform();
    l->smooth = false;
    frames(2);
    EXPECT_NEAR(looker->transform()->forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(looker->transform()->eulerAngles().y, 45.0f, 0.01f);
}

// Backspace flips the state once per press, so the second press brings the object back. A photo
// hides it only for as long as isTakingPhoto is set, and the object returns without a key.
TEST_F(PhotoView, ToggledObjectsHideOnBackspaceAndDuringAPhoto) {
    GameObject* shown = GameObject::Create("hint");
    auto* t = GameObject::Create("toggle")->AddComponent<ToggleComponent>();
    t->targetGO.emplace_back(shown);
    frames(1);
    EXPECT_TRUE(shown->activeSelf());
    hold("backspace", 1);
    EXPECT_FALSE(shown->activeSelf());
    hold("backspace", 1);
    EXPECT_TRUE(shown->activeSelf());
    gm->isTakingPhoto = true;
    frames(1);
    EXPECT_FALSE(shown->activeSelf());
    gm->isTakingPhoto = false;
    frames(1);
    EXPECT_TRUE(shown->activeSelf());
}

// The 97 frames run well past the 0.5 s duration, so a camera that halted at its end point would
// show the same x five frames later. Comparing x is enough, since the line from the origin to (10,
// 0, 0) runs along that axis.
TEST_F(PhotoView, AnEndlessLineCameraNeverStops) {
    GameObject* end = GameObject::Create("end");
    end->transform()->setPosition({10, 0, 0});
    GameObject* cam = GameObject::Create("linecam");
    auto* line = cam->AddComponent<LineCamera>();
    line->endPoint = end->transform();
    line->duration = 0.5f;
    frames(3 * 30 + 7);
    const Vector3 a = cam->transform()->position();
    frames(5);
    EXPECT_NE(cam->transform()->position().x, a.x);
}

}  // namespace
